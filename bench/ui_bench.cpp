// quelvar-ui-bench: the window's commands against the core alone, on the offscreen platform.
//   quelvar-ui-bench find DIR MASK [RUNS]  click on Find files to the list filled and painted,
//                                          against the core walk; and the model's bytes per path
//   quelvar-ui-bench rename DIR [RUNS]     Rename through the window (.mp3 to .wav) against the
//                                          core loop with no reports (.wav back to .mp3)
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/find_files.h"
#include "core/rename_files.h"
#include "ui/Unit1.h"
#include "ui/path_list_model.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double Milliseconds(F&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename T>
T* Control(quelvar::ui::TForm1& form, const char* name) {
  return form.findChild<T*>(name);
}

int BenchFind(const std::string& dir, const std::string& mask, int runs) {
  quelvar::ui::TForm1 form;
  form.show();
  Control<QLineEdit>(form, "DirectoryEdit1")->setText(QString::fromStdString(dir));
  Control<QLineEdit>(form, "EditFileMask")->setText(QString::fromStdString(mask));
  auto* list = Control<QListView>(form, "ListBox1");
  std::vector<double> core, window;
  std::size_t count = 0;
  (void)quelvar::core::FindFiles(dir, mask);  // warm the caches for both
  for (int run = 0; run < runs; ++run) {
    core.push_back(Milliseconds([&] { count = quelvar::core::FindFiles(dir, mask).paths.size(); }));
    Control<QPushButton>(form, "Button1")
        ->click();  // the previous list is freed outside the timing
    window.push_back(Milliseconds([&] {
      Control<QPushButton>(form, "Button1")->click();
      list->viewport()->repaint();
    }));
  }
  std::size_t text = 0;
  const auto& model = form.listedPaths();
  for (int row = 0; row < model.rowCount(); ++row) text += model.pathAt(row).size();
  quelvar::core::FindResult result = quelvar::core::FindFiles(dir, mask);
  const double overhead =
      (static_cast<double>(result.paths.MemoryUsed()) - static_cast<double>(text)) / count;
  std::printf("paths %zu\ncore walk median %.1f ms\nwindow click-to-painted median %.1f ms\n",
              count, Median(core), Median(window));
  std::printf("ratio %.2f\nmodel bytes per path beyond its text %.1f\n",
              Median(window) / Median(core), overhead);
  return 0;
}

int BenchRename(const std::string& dir, int runs) {
  quelvar::ui::TForm1 form;
  form.show();
  Control<QLineEdit>(form, "DirectoryEdit1")->setText(QString::fromStdString(dir));
  Control<QLineEdit>(form, "EditFileMask")->setText("*.mp3");
  Control<QLineEdit>(form, "EditNewExt")->setText(".wav");
  std::vector<double> core, window;
  for (int run = 0; run < runs; ++run) {
    Control<QPushButton>(form, "Button1")->click();
    const std::size_t count = form.listedPaths().rowCount();
    window.push_back(Milliseconds([&] { Control<QPushButton>(form, "Button2")->click(); }));
    const auto wavs = quelvar::core::FindFiles(dir, "*.wav").paths;
    if (wavs.size() != count) {
      std::fprintf(stderr, "expected %zu renamed files, found %zu\n", count, wavs.size());
      return 1;
    }
    const auto ignore = [](const std::string&) {};
    core.push_back(Milliseconds([&] {
      quelvar::core::RenameListedFiles({
          .entry_count = [&] { return wavs.size(); },
          .entry_at = [&](std::size_t i) { return std::string(wavs[i]); },
          .new_extension = [] { return std::string(".mp3"); },
          .set_status_text = ignore,
          .show_error = ignore,
          .show_message = ignore,
      });
    }));
  }
  std::printf("files %d\ncore loop median %.1f ms\nwindow median %.1f ms\nratio %.3f\n",
              form.listedPaths().rowCount(), Median(core), Median(window),
              Median(window) / Median(core));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "find" && (argc == 4 || argc == 5)) {
    return BenchFind(argv[2], argv[3], argc == 5 ? std::atoi(argv[4]) : 5);
  }
  if (command == "rename" && (argc == 3 || argc == 4)) {
    return BenchRename(argv[2], argc == 4 ? std::atoi(argv[3]) : 5);
  }
  std::fputs("usage: quelvar-ui-bench find DIR MASK [RUNS] | rename DIR [RUNS]\n", stderr);
  return 2;
}
