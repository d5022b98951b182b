// Find files and Rename on a worker, with the file system slowed for real: this suite runs under
// strace, which delays every getdents64 and renameat2 call (tests/CMakeLists.txt). The window
// must keep its event loop running, show the command's progress, stop when asked, and leave the
// list and the tree exactly as far as the command got.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "core/find_files.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/dialog_helpers.h"
#include "ui/Unit1.h"
#include "ui/directory_edit.h"
#include "ui/path_list_model.h"

using quelvar::test::BuildTree;
using quelvar::test::Entries;
using quelvar::test::ReadTree;
using quelvar::test::TempDir;
using quelvar::ui::TForm1;

namespace {

// Watches the window from its own event loop every 10 ms while it lives: counts its ticks and
// records what the status bar showed and whether a control that must stay disabled was enabled.
class Watcher {
 public:
  Watcher(TForm1& form, QWidget* must_stay_disabled) {
    QObject::connect(&timer_, &QTimer::timeout, [&form, must_stay_disabled, this] {
      if (form.Busy()) ++busy_ticks_;
      if (statuses_.isEmpty() || statuses_.back() != form.StatusText()) {
        statuses_ << form.StatusText();
      }
      if (form.Busy() && must_stay_disabled->isEnabled()) enabled_while_busy_ = true;
    });
    timer_.start(10);
  }
  // How often the window's event loop ran the timer while a command was under way: a window
  // that waited for the command would run it once at most. Counted, not timed, so that a loaded
  // machine, which runs the timer less often, does not fail it.
  int busy_ticks() const { return busy_ticks_; }
  const QStringList& statuses() const { return statuses_; }
  bool enabledWhileBusy() const { return enabled_while_busy_; }

 private:
  QTimer timer_;
  int busy_ticks_ = 0;
  QStringList statuses_;
  bool enabled_while_busy_ = false;
};

// The count in "Searching… N files", or -1.
int SearchingCount(const QString& status) {
  static const QString prefix = QString::fromUtf8("Searching\u2026 ");
  if (!status.startsWith(prefix) || !status.endsWith(" files")) return -1;
  return status.mid(prefix.size()).chopped(6).toInt();
}

}  // namespace

class BackgroundRunTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  T* Control(const char* name) {
    return quelvar::test::FindControl<T>(form_.get(), name);
  }
  QStringList Listed() {
    QStringList out;
    const auto& model = form_->ListedPaths();
    for (int row = 0; row < model.rowCount(); ++row) {
      out << QString::fromStdString(std::string(model.PathAt(row)));
    }
    return out;
  }
  void Click(const char* button) {
    QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
  }
  // Past the double-click interval of the click that started the command, a click is a Stop.
  void WaitOutTheDoubleClick() { QTest::qWait(QApplication::doubleClickInterval() + 10); }
  void SetFields(const std::string& dir, const QString& mask) {
    Control<QLineEdit>("DirectoryEdit1")->setText(QString::fromStdString(dir));
    Control<QLineEdit>("EditFileMask")->setText(mask);
  }
  void VerifyIdleLook() {
    QCOMPARE(Control<QPushButton>("Button1")->text(), QString("Find files"));
    QCOMPARE(Control<QPushButton>("Button2")->text(), QString("Rename"));
    QVERIFY(Control<QPushButton>("Button1")->isEnabled());
    QVERIFY(Control<QPushButton>("Button2")->isEnabled());
    for (const char* field : {"DirectoryEdit1", "EditFileMask", "EditNewExt"}) {
      QVERIFY(!Control<QLineEdit>(field)->isReadOnly());
    }
    QVERIFY(!Control<QProgressBar>("Progress")->isVisible());
  }

  std::unique_ptr<TForm1> form_;

 private slots:
  void init() {
    if (qEnvironmentVariableIsEmpty("QUELVAR_SLOWED")) {
      QSKIP("runs only with the file system slowed by strace (ctest BackgroundRuns.*)");
    }
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() { form_.reset(); }

  void findFilesRunsBesideTheWindowAndStops() {
    TempDir tmp;
    std::vector<std::string> items;
    // Enough directories that the walk, reading several at once, still runs for over a second.
    for (int d = 0; d < 600; ++d) {
      items.push_back("d" + std::to_string(d) + "/a.mp3");
      items.push_back("d" + std::to_string(d) + "/b.mp3");
    }
    BuildTree(tmp.path(), items);
    QStringList full;
    const auto everything =
        quelvar::core::FindFiles(tmp.path(), "*.mp3", {}, quelvar::core::kWaitingThreads);
    for (const std::string& path : Entries(everything.paths)) full << QString::fromStdString(path);
    QCOMPARE(full.size(), 1200);
    SetFields(tmp.path(), "*.mp3");
    Watcher watcher(*form_, Control<QPushButton>("Button2"));

    Click("Button1");
    QVERIFY(form_->Busy());
    QCOMPARE(Control<QPushButton>("Button1")->text(), QString("Stop"));
    QVERIFY(!Control<QPushButton>("Button2")->isEnabled());
    // The fields take typing for the next run, and the focus stays where it was.
    auto* new_extension = Control<QLineEdit>("EditNewExt");
    new_extension->setFocus();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    new_extension->selectAll();
    QTest::keyClicks(new_extension, ".flac");
    QVERIFY(form_->Busy());
    QCOMPARE(QApplication::focusWidget(), new_extension);
    QVERIFY(!Control<QLineEdit>("DirectoryEdit1")->isReadOnly());
    QVERIFY(!Control<QLineEdit>("EditFileMask")->isReadOnly());
    QVERIFY(!Control<quelvar::ui::DirectoryEdit>("DirectoryEdit1")->BrowseButton()->isEnabled());
    QVERIFY(Control<QProgressBar>("Progress")->isVisible());
    QCOMPARE(Control<QProgressBar>("Progress")->maximum(), 0);  // busy, no end known
    // The live count grows while the walk runs: the status shows two counts or more before Stop,
    // however slowly a loaded machine walks.
    const auto counts_shown = [&] {
      int shown = 0;
      for (const QString& status : watcher.statuses()) shown += SearchingCount(status) > 0 ? 1 : 0;
      return shown;
    };
    QTRY_VERIFY_WITH_TIMEOUT(counts_shown() >= 2 && SearchingCount(form_->StatusText()) >= 4,
                             60000);
    WaitOutTheDoubleClick();
    const int before_stop = SearchingCount(form_->StatusText());
    QElapsedTimer stopping;
    stopping.start();
    Click("Button1");
    QTRY_VERIFY(!form_->Busy());
    qInfo("the walk ended %lld ms after Stop", stopping.elapsed());

    const QStringList listed = Listed();
    QVERIFY2(listed.size() >= before_stop && listed.size() < full.size(),
             qPrintable(QString::number(listed.size())));
    QCOMPARE(listed, full.mid(0, listed.size()));  // a prefix, in the same order
    QCOMPARE(form_->StatusText(), QString("%1 files (search stopped)").arg(listed.size()));
    QVERIFY(!watcher.enabledWhileBusy());
    QVERIFY2(watcher.busy_ticks() >= 5, qPrintable(QString::number(watcher.busy_ticks())));
    QVERIFY2(counts_shown() >= 2, qPrintable(watcher.statuses().join(" | ")));
    VerifyIdleLook();
    QCOMPARE(new_extension->text(), QString(".flac"));
    new_extension->setText(".wav");

    // Esc in the window stops the next search, which replaces the list.
    Control<QLineEdit>("EditFileMask")->setText("b.mp3");
    Click("Button1");
    QTRY_VERIFY(SearchingCount(form_->StatusText()) >= 2);
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    QTRY_VERIFY(!form_->Busy());
    const QStringList second = Listed();
    QVERIFY(!second.isEmpty() && second.size() < 60);
    for (const QString& path : second) QVERIFY2(path.endsWith("/b.mp3"), qPrintable(path));
    QCOMPARE(form_->StatusText(), QString("%1 files (search stopped)").arg(second.size()));
  }

  void renameRunsBesideTheWindowAndStopsAfterTheFileUnderWay() {
    TempDir tmp;
    std::vector<std::string> items(40);
    for (int f = 0; f < 40; ++f) items[f] = "f" + std::to_string(f) + ".mp3=" + std::to_string(f);
    BuildTree(tmp.path(), items);
    SetFields(tmp.path(), "*.mp3");
    Click("Button1");
    QTRY_VERIFY(!form_->Busy());
    const QStringList listed = Listed();
    QCOMPARE(listed.size(), 40);
    WaitOutTheDoubleClick();
    Watcher watcher(*form_, Control<QPushButton>("Button1"));

    Click("Button2");
    QCOMPARE(Control<QPushButton>("Button2")->text(), QString("Stop"));
    QVERIFY(!Control<QPushButton>("Button1")->isEnabled());
    auto* progress = Control<QProgressBar>("Progress");
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->maximum(), 40);
    QTRY_VERIFY(progress->value() >= 1);
    // An extension typed meanwhile is for the next run: this one goes on with .wav.
    auto* new_extension = Control<QLineEdit>("EditNewExt");
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    new_extension->setFocus();
    new_extension->selectAll();
    QTest::keyClicks(new_extension, ".ogg");
    QTRY_VERIFY(form_->StatusText().endsWith(" renamed OK"));
    WaitOutTheDoubleClick();
    Click("Button2");
    QTRY_VERIFY(!form_->Busy());
    QCOMPARE(new_extension->text(), QString(".ogg"));

    // Exactly the first k listed files carry the new name, the status names the k-th, and
    // every later file is untouched.
    const auto tree = ReadTree(tmp.path());
    int renamed = 0;
    while (renamed < listed.size() &&
           tree.count(listed[renamed].section('/', -1).chopped(4).toStdString() + ".wav") == 1) {
      ++renamed;
    }
    QVERIFY2(renamed > 0 && renamed < 40, qPrintable(QString::number(renamed)));
    std::map<std::string, std::string> expected;
    for (int i = 0; i < listed.size(); ++i) {
      const std::string name = listed[i].section('/', -1).toStdString();
      const std::string content = "file:" + name.substr(1, name.size() - 5);
      expected[i < renamed ? name.substr(0, name.size() - 4) + ".wav" : name] = content;
    }
    QCOMPARE(tree, expected);
    QCOMPARE(form_->StatusText(), listed[renamed - 1].chopped(4) + ".wav renamed OK");
    QVERIFY(!watcher.enabledWhileBusy());
    QVERIFY2(watcher.busy_ticks() >= 5, qPrintable(QString::number(watcher.busy_ticks())));
    VerifyIdleLook();
  }

  // Lists `count` files f0.mp3 ... and starts renaming them; returns once the first is renamed.
  void StartRenamingFiles(TempDir& tmp, int count) {
    std::vector<std::string> items(count);
    for (int f = 0; f < count; ++f)
      items[f] = "f" + std::to_string(f) + ".mp3=" + std::to_string(f);
    BuildTree(tmp.path(), items);
    SetFields(tmp.path(), "*.mp3");
    Click("Button1");
    QTRY_VERIFY(!form_->Busy());
    WaitOutTheDoubleClick();
    Click("Button2");
    QTRY_VERIFY(form_->StatusText().endsWith(" renamed OK"));
  }

  // Every file is under one name, the old or the new, with its content, and the renamed ones are
  // some but not all: the run stopped after a file, not within one.
  void VerifyStoppedBetweenFiles(TempDir& tmp, int count) {
    int wavs = 0;
    const auto tree = ReadTree(tmp.path());
    QCOMPARE(int(tree.size()), count);
    for (int f = 0; f < count; ++f) {
      const std::string stem = "f" + std::to_string(f);
      const bool renamed = tree.count(stem + ".wav") == 1;
      QVERIFY2(renamed != (tree.count(stem + ".mp3") == 1), stem.c_str());
      QCOMPARE(tree.at(stem + (renamed ? ".wav" : ".mp3")), "file:" + std::to_string(f));
      wavs += renamed ? 1 : 0;
    }
    QVERIFY2(wavs > 0 && wavs < count, qPrintable(QString::number(wavs)));
  }

  static QMessageBox* CloseQuestion() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  }

  // The close box, Alt+F4 and File > Exit all come to the window as a close event.
  void closingDuringARenameAsksEscKeepsRunningAndStopAndCloseStopsAfterAFile() {
    TempDir tmp;
    constexpr int kFiles = 200;
    StartRenamingFiles(tmp, kFiles);
    QVERIFY(!form_->close());  // not yet: the question comes first
    QTRY_VERIFY(CloseQuestion() != nullptr && CloseQuestion()->isVisible());
    QMessageBox* question = CloseQuestion();
    QCOMPARE(question->windowTitle(), QApplication::applicationName());
    const QRegularExpression asked(
        "^Rename is running: ([0-9,]+) of 200 done\\. Stop and close\\?$");
    QVERIFY2(asked.match(question->text()).hasMatch(), qPrintable(question->text()));
    QStringList buttons;
    for (QAbstractButton* button : question->buttons()) buttons << button->text();
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&Keep running", "&Stop and close"}));
    // The count goes on while the question is open.
    const int asked_at = asked.match(question->text()).captured(1).remove(',').toInt();
    QTRY_VERIFY(asked.match(question->text()).captured(1).remove(',').toInt() > asked_at);
    QTest::keyClick(question, Qt::Key_Escape);  // keeps running
    QTRY_VERIFY(CloseQuestion() == nullptr);
    QVERIFY(form_->isVisible());
    QVERIFY(form_->Busy());

    Control<QAction>("MenuItem2")->trigger();  // File > Exit asks the same
    QTRY_VERIFY(CloseQuestion() != nullptr && CloseQuestion()->isVisible());
    QVERIFY(form_->Busy());
    quelvar::test::ButtonNamed(CloseQuestion(), "&Stop and close")->click();
    QTRY_VERIFY(!form_->isVisible());
    QVERIFY(!form_->Busy());
    VerifyStoppedBetweenFiles(tmp, kFiles);
  }

  void aLogoutStopsTheRunAfterAFileAndClosesWithoutAQuestion() {
    TempDir tmp;
    constexpr int kFiles = 200;
    StartRenamingFiles(tmp, kFiles);
    form_->StopForSessionEnd();
    QVERIFY(!form_->close());  // the session's close
    QVERIFY(CloseQuestion() == nullptr);
    QTRY_VERIFY(!form_->isVisible());
    QVERIFY(CloseQuestion() == nullptr);
    QVERIFY(!form_->Busy());
    VerifyStoppedBetweenFiles(tmp, kFiles);
  }

  void closingDuringFindFilesStopsItAndClosesWithoutAQuestion() {
    TempDir tmp;
    std::vector<std::string> items;
    items.reserve(600);
    for (int d = 0; d < 600; ++d) items.push_back("d" + std::to_string(d) + "/a.mp3");
    BuildTree(tmp.path(), items);
    SetFields(tmp.path(), "*.mp3");
    Click("Button1");
    QTRY_VERIFY(SearchingCount(form_->StatusText()) >= 2);
    QVERIFY(!form_->close());
    QVERIFY(CloseQuestion() == nullptr);
    QTRY_VERIFY(!form_->isVisible());
    QVERIFY(!form_->Busy());
    QVERIFY(Listed().size() < 600);
  }
};

int main(int argc, char** argv) {
  quelvar::app::Application application(argc, argv);
  application.setApplicationName("quelvar");
  BackgroundRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "background_run_test.moc"
