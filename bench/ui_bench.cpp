// quelvar-ui-bench: the window's commands against the core alone, on the offscreen platform.
//   quelvar-ui-bench find DIR MASK [RUNS]  click on Find files to the list filled and painted,
//                                          against the core walk; the model's bytes per path; the
//                                          event loop's latency while the walk runs
//   quelvar-ui-bench rename DIR [RUNS]     Rename through the window (.mp3 to .wav) against the
//                                          core loop with no reports (.wav back to .mp3); the
//                                          event loop's latency while the rename runs
//   quelvar-ui-bench newnames DIR [RUNS]   the listed tree scrolled and painted (End, Home, 50
//                                          times PgDn) with the new names hidden and shown, in
//                                          turns; how long the check of every row takes and the
//                                          event loop's latency meanwhile
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "core/find_files.h"
#include "core/rename_files.h"
#include "ui/Unit1.h"
#include "ui/path_list_model.h"

namespace {

using quelvar::bench::Median;
using quelvar::bench::Milliseconds;
using quelvar::bench::Percentile;

using Clock = std::chrono::steady_clock;

template <typename T>
T* Control(quelvar::ui::TForm1& form, const char* name) {
  return form.findChild<T*>(name);
}

// A timer that should fire every kProbeMs while the window's event loop runs; how late each tick
// comes is the latency a user's input would see.
class LatencyProbe {
 public:
  static constexpr int kProbeMs = 5;

  LatencyProbe() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
      late_.push_back(std::max(0.0, now - last_ - kProbeMs));
      last_ = now;
    });
  }
  void Start() {
    clock_.start();
    last_ = 0;
    timer_.start(kProbeMs);
  }
  void Stop() { timer_.stop(); }
  const std::vector<double>& late() const { return late_; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  double last_ = 0;
  std::vector<double> late_;
};

// Clicks `button` and runs the event loop until the command it started has ended.
void ClickAndWait(quelvar::ui::TForm1& form, const char* button, LatencyProbe* probe = nullptr) {
  QEventLoop loop;
  const auto connection =
      QObject::connect(&form, &quelvar::ui::TForm1::CommandFinished, &loop, &QEventLoop::quit);
  if (probe != nullptr) probe->Start();
  Control<QPushButton>(form, button)->click();
  if (form.Busy()) loop.exec();
  if (probe != nullptr) probe->Stop();
  QObject::disconnect(connection);
}

void PrintLatency(const LatencyProbe& probe) {
  std::printf("event-loop latency over %zu ticks: median %.1f ms, p99 %.1f ms, max %.1f ms\n",
              probe.late().size(), Median(probe.late()), Percentile(probe.late(), 0.99),
              Percentile(probe.late(), 1.0));
}

int BenchFind(const std::string& dir, const std::string& mask, int runs) {
  quelvar::ui::TForm1 form;
  form.show();
  Control<QLineEdit>(form, "DirectoryEdit1")->setText(QString::fromStdString(dir));
  Control<QLineEdit>(form, "EditFileMask")->setText(QString::fromStdString(mask));
  auto* list = Control<QListView>(form, "ListBox1");
  std::vector<double> core, window;
  std::size_t count = 0;
  LatencyProbe probe;
  (void)quelvar::core::FindFiles(dir, mask);  // warm the caches for both
  for (int run = 0; run < runs; ++run) {
    core.push_back(Milliseconds([&] { count = quelvar::core::FindFiles(dir, mask).paths.size(); }));
    ClickAndWait(form, "Button1");  // the previous list is freed outside the timing
    window.push_back(Milliseconds([&] {
      ClickAndWait(form, "Button1", &probe);
      list->viewport()->repaint();
    }));
  }
  std::size_t text = 0;
  const auto& model = form.ListedPaths();
  for (int row = 0; row < model.rowCount(); ++row) text += model.PathAt(row).size();
  const quelvar::core::FindResult result = quelvar::core::FindFiles(dir, mask);
  const double overhead =
      (static_cast<double>(result.paths.MemoryUsed()) - static_cast<double>(text)) /
      static_cast<double>(count);
  std::printf("paths %zu\ncore walk median %.1f ms\nwindow click-to-painted median %.1f ms\n",
              count, Median(core), Median(window));
  std::printf("ratio %.2f\nmodel bytes per path beyond its text %.1f\n",
              Median(window) / Median(core), overhead);
  PrintLatency(probe);
  return 0;
}

int BenchRename(const std::string& dir, int runs) {
  quelvar::ui::TForm1 form;
  form.show();
  Control<QLineEdit>(form, "DirectoryEdit1")->setText(QString::fromStdString(dir));
  Control<QLineEdit>(form, "EditFileMask")->setText("*.mp3");
  Control<QLineEdit>(form, "EditNewExt")->setText(".wav");
  std::vector<double> core, window;
  LatencyProbe probe;
  for (int run = 0; run < runs; ++run) {
    ClickAndWait(form, "Button1");
    const std::size_t count = form.ListedPaths().rowCount();
    window.push_back(Milliseconds([&] { ClickAndWait(form, "Button2", &probe); }));
    const auto wavs = quelvar::core::FindFiles(dir, "*.wav").paths;
    if (wavs.size() != count) {
      std::fprintf(stderr, "expected %zu renamed files, found %zu\n", count, wavs.size());
      return 1;
    }
    core.push_back(Milliseconds([&] {
      quelvar::core::RenameListedFiles(wavs, ".mp3", [](const quelvar::core::RenameReport&) {
        return quelvar::core::AfterReport::kGoOn;
      });
    }));
  }
  std::printf("files %d\ncore loop median %.1f ms\nwindow median %.1f ms\nratio %.3f\n",
              form.ListedPaths().rowCount(), Median(core), Median(window),
              Median(window) / Median(core));
  PrintLatency(probe);
  return 0;
}

// Goes to the end of the list, back to its start and down 50 pages, painting after every key.
void ScrollAndPaint(QListView& list) {
  const auto press = [&](Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&list, &down);
    list.viewport()->repaint();
  };
  press(Qt::Key_End);
  press(Qt::Key_Home);
  for (int page = 0; page < 50; ++page) press(Qt::Key_PageDown);
}

// Turns the new names on and runs the event loop until their check has come to the end.
double CheckNewNames(quelvar::ui::TForm1& form, LatencyProbe& probe) {
  const auto& model = form.ListedPaths();
  auto* show = Control<QAction>(form, "MenuItemShowNewNames");
  return Milliseconds([&] {
    probe.Start();
    show->setChecked(true);
    while (!model.Check().finished) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 16);
    }
    probe.Stop();
  });
}

int BenchNewNames(const std::string& dir, int runs) {
  quelvar::ui::TForm1 form;
  form.show();
  Control<QLineEdit>(form, "DirectoryEdit1")->setText(QString::fromStdString(dir));
  Control<QLineEdit>(form, "EditFileMask")->setText("*.mp3");
  ClickAndWait(form, "Button1");
  auto* list = Control<QListView>(form, "ListBox1");
  auto* show = Control<QAction>(form, "MenuItemShowNewNames");
  list->setFocus();
  std::vector<double> hidden, shown, checks;
  LatencyProbe probe;
  for (int run = 0; run < runs; ++run) {
    show->setChecked(false);
    hidden.push_back(Milliseconds([&] { ScrollAndPaint(*list); }));
    checks.push_back(CheckNewNames(form, probe));
    shown.push_back(Milliseconds([&] { ScrollAndPaint(*list); }));
  }
  std::printf("rows %d\nscroll and paint, new names hidden: median %.1f ms\n",
              form.ListedPaths().rowCount(), Median(hidden));
  std::printf("scroll and paint, new names shown: median %.1f ms\nratio %.3f\n", Median(shown),
              Median(shown) / Median(hidden));
  std::printf("check of every row: median %.1f ms (%s)\n", Median(checks),
              qPrintable(Control<QLabel>(form, "WouldBeRefused")->text()));
  PrintLatency(probe);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The runs follow each other at once; none is the second half of a double click.
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "find" && (argc == 4 || argc == 5)) {
    return BenchFind(argv[2], argv[3], argc == 5 ? std::atoi(argv[4]) : 5);
  }
  if (command == "rename" && (argc == 3 || argc == 4)) {
    return BenchRename(argv[2], argc == 4 ? std::atoi(argv[3]) : 5);
  }
  if (command == "newnames" && (argc == 3 || argc == 4)) {
    return BenchNewNames(argv[2], argc == 4 ? std::atoi(argv[3]) : 5);
  }
  std::fputs(
      "usage: quelvar-ui-bench find DIR MASK [RUNS] | rename DIR [RUNS] | newnames DIR [RUNS]\n",
      stderr);
  return 2;
}
