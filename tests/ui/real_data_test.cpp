// The window with the data real users bring: status texts and paths far longer than the window,
// names holding markup, unusable start directories, the keyboard alone and a scale factor of 2.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "tests/support/fault_tools.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/dialog_helpers.h"
#include "tests/ui/painted_text.h"
#include "ui/Unit1.h"
#include "ui/directory_edit.h"
#include "ui/path_delegate.h"
#include "ui/path_list_model.h"
#include "ui/status_label.h"
#include "ui/window_placement.h"

using quelvar::test::BuildTree;
using quelvar::test::DialogAnswerer;
using quelvar::test::ProcessResult;
using quelvar::test::ReadTree;
using quelvar::test::TempDir;
using quelvar::ui::TForm1;

namespace {

// What a rich-text tool tip shows, as plain text.
QString ShownToolTip(const QString& tool_tip) {
  QTextDocument document;
  document.setHtml(tool_tip);
  return document.toPlainText();
}

// A path of about `length` bytes below `root`: directories of 50 characters, then `name`.
std::string LongPath(const std::string& root, std::size_t length, const std::string& name) {
  std::string path = root;
  for (int i = 0; path.size() + name.size() + 52 < length; ++i) {
    path += "/" + std::string(49, static_cast<char>('a' + i % 26)) + std::to_string(i % 10);
  }
  return path + "/" + name;
}

// For a child that tries a window platform for real (Wayland, a drag between X clients): what it
// runs beyond our code is Qt's platform plugins, which are not built with ThreadSanitizer and
// whose own locks it cannot see; and the child starts xdotool after threads have started, which
// it refuses by default. The suite's threads are checked in its own process.
void QuietSanitizersInPlatformChild(QProcessEnvironment& environment) {
  environment.insert("TSAN_OPTIONS",
                     environment.value("TSAN_OPTIONS") + ":report_bugs=0:die_after_fork=0");
}

// A shell command for xvfb-run: starts openbox and goes on once it manages the screen (it has
// set the root window's _NET_SUPPORTING_WM_CHECK), however long a loaded machine takes, then
// runs "$0" with ARGUMENTS.
QString WithWindowManager(const QString& arguments) {
  return "command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & "
         "for _ in $(seq 1200); do "
         "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; "
         "sleep 0.1; done; }; exec \"$0\" " +
         arguments;
}

// Waits until the window manager has framed `window` (its frame is larger than the window).
bool WaitUntilFramed(QWidget* window) {
  return QTest::qWaitFor(
      [&] { return window->frameGeometry().size() != window->geometry().size(); }, 60000);
}

}  // namespace

class RealDataTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  T* Control(const char* name) {
    return quelvar::test::FindControl<T>(form_.get(), name);
  }
  quelvar::ui::DirectoryEdit* Directory() {
    return qobject_cast<quelvar::ui::DirectoryEdit*>(Control<QLineEdit>("DirectoryEdit1"));
  }
  void Run(const char* button) {
    QTest::qWait(QApplication::doubleClickInterval() + 1);  // not the half of a double click
    QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
  }
  void Find(const std::string& dir, const QString& mask) {
    Control<QLineEdit>("DirectoryEdit1")->setText(QString::fromStdString(dir));
    Control<QLineEdit>("EditFileMask")->setText(mask);
    Run("Button1");
  }
  QStringList Listed() { return quelvar::test::ListedRows(form_.get()); }

  std::unique_ptr<TForm1> form_;

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void longStatusTextsNeverResizeTheWindow() {
    const QSize size = form_->size();
    const QSize minimum = form_->minimumSizeHint();
    auto* label = Control<quelvar::ui::StatusLabel>("StatusText");
    for (int length : {200, 5000}) {
      const QString text =
          QString::fromStdString(LongPath("/music", length, "song.wav")) + " renamed OK";
      form_->SetStatusText(text);
      QTRY_COMPARE(label->text(), text);
      QTest::qWait(20);  // layouts settle
      QCOMPARE(form_->size(), size);
      QCOMPARE(form_->minimumSizeHint(), minimum);
      QVERIFY(form_->minimumSize().width() <= size.width());
      QCOMPARE(ShownToolTip(label->toolTip()), text);
      // Elided in the middle: the end stays visible.
      const QString shown = label->ShownText();
      QVERIFY2(shown.endsWith("song.wav renamed OK"), qPrintable(shown));
      QVERIFY(shown.contains(QChar(0x2026)));
      QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
    }
    QCOMPARE(label->textFormat(), Qt::PlainText);
  }

  void longPathsAreElidedInTheMiddleSoTheFileNameStaysInView() {
    TempDir tmp;
    // Twelve levels of 50-character folders: the path is far wider than the list.
    const std::string name = "01 - A track name that is rather long.mp3";
    const std::string deep = LongPath(tmp.path(), tmp.path().size() + std::size_t{12} * 51, name);
    BuildTree(tmp.path(), {deep.substr(tmp.path().size() + 1), "short.mp3"});
    Find(tmp.path(), "*.mp3");
    auto* list = Control<QListView>("ListBox1");
    QCOMPARE(Listed().size(), 2);
    const auto deep_row = static_cast<int>(Listed().indexOf(QString::fromStdString(deep)));
    QVERIFY(deep_row >= 0);
    const QModelIndex index = list->model()->index(deep_row, 0);
    // The row's own text and its tool tip stay the whole path.
    QCOMPARE(index.data().toString(), QString::fromStdString(deep));
    QCOMPARE(ShownToolTip(index.data(Qt::ToolTipRole).toString()), QString::fromStdString(deep));
    // Nothing scrolls sideways: every row is as wide as the visible list.
    QTest::qWait(20);
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(list->visualRect(index).width(), list->viewport()->width());
    // What the row paints: the start of the path, an ellipsis, and the whole file name, within
    // the row.
    const QStringList painted = quelvar::test::PaintedTexts(list->viewport());
    QCOMPARE(painted.size(), 2);
    const QString& shown = painted[deep_row];
    QVERIFY2(shown.endsWith(QString::fromStdString("/" + name)), qPrintable(shown));
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(shown.startsWith(QString::fromStdString(tmp.path()).left(2)), qPrintable(shown));
    QVERIFY(list->fontMetrics().horizontalAdvance(shown) <= list->viewport()->width());
    QCOMPARE(painted[1 - deep_row], QString::fromStdString(tmp / "short.mp3"));
  }

  void aLongPathKeepsItsFileNameAndItsNewNameInView() {
    TempDir tmp;
    const std::string name = "01 - A track name.mp3";
    const std::string deep = LongPath(tmp.path(), tmp.path().size() + std::size_t{12} * 51, name);
    BuildTree(tmp.path(), {deep.substr(tmp.path().size() + 1)});
    Find(tmp.path(), "*.mp3");
    Control<QAction>("MenuItemShowNewNames")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Control<QLabel>("WouldBeRefused")->text() == "0 would be refused",
                             30000);
    auto* list = Control<QListView>("ListBox1");
    const QStringList painted = quelvar::test::PaintedTexts(list->viewport());
    QCOMPARE(painted.size(), 2);  // the path, then its new name
    QVERIFY2(painted[0].endsWith(QString::fromStdString("/" + name)), qPrintable(painted[0]));
    QCOMPARE(painted[1], QString::fromUtf8("  \u2192 01 - A track name.wav"));
    const QFontMetrics metrics = list->fontMetrics();
    QVERIFY(metrics.horizontalAdvance(painted[0]) + metrics.horizontalAdvance(painted[1]) <=
            list->viewport()->width());
  }

  void aMillionRowsAreCheckedWhileTheWindowGoesOn() {
    // A million listed files in one real folder, ten of them there and one of those with its new
    // name taken: the check looks each one up, beside the event loop.
    TempDir tmp;
    constexpr std::size_t kRows = 1'000'000;
    const std::string folder = tmp.path() + "/";
    quelvar::core::FileList list;
    std::vector<std::string> present;
    for (std::size_t i = 0; i < kRows; ++i) {
      const std::string name = "track " + std::to_string(i) + ".mp3";
      if (i % 100'000 == 0) present.push_back(name + "=x");
      list.Append(folder, name);
    }
    present.emplace_back("track 0.wav=taken");
    BuildTree(tmp.path(), present);
    quelvar::ui::PathListModel model;
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.setItemDelegate(new quelvar::ui::PathDelegate(&view));
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.ReplaceAll(std::move(list));
    model.SetNewExtension(".wav");

    // A timer of the event loop scrolls and repaints the list while the check runs, and notes
    // how far the check had come each time.
    std::vector<std::size_t> seen_checked;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const auto check = model.Check();
      if (!check.running) return;
      seen_checked.push_back(check.checked);
      view.scrollTo(model.index(static_cast<int>(seen_checked.size() * 997 % kRows), 0));
      view.viewport()->repaint();
    });
    ticker.start(1);
    model.ShowNewNames(true);
    QVERIFY(model.Check().running);
    QTRY_VERIFY_WITH_TIMEOUT(model.Check().finished, 300000);
    ticker.stop();
    const std::size_t partway =
        std::count_if(seen_checked.begin(), seen_checked.end(),
                      [&](std::size_t checked) { return checked > 0 && checked < kRows; });
    QVERIFY2(partway >= 2, qPrintable(QString::number(partway)));
    QCOMPARE(model.Check().checked, kRows);
    QCOMPARE(model.Check().would_not_be_found, kRows - 10);    // the gone ones
    QCOMPARE(model.Check().would_be_refused, std::size_t{1});  // track 0.mp3
    QVERIFY(model.Check().failure.empty());
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isNull());
    QVERIFY(model.index(100'000, 0).data(Qt::DecorationRole).isNull());
  }

  void elidedPathsKeepTheFileNameWhole() {
    const QFontMetrics metrics(QApplication::font());
    const QString folders = "/home/someone/Music/A rather long artist name/Album 3 (1992)";
    const struct {
      QString path;
      int width;  // in pixels of the application font
      QString ends_with;
    } cases[] = {
        {"/a/b.mp3", 2000, "/a/b.mp3"},  // fits: whole
        {folders + "/01 - Intro.mp3", 200, "/01 - Intro.mp3"},
        {folders + "/01 - A very long track name of which only the middle goes.mp3", 120,
         ".mp3"},  // the name alone is too wide
        {"a-bare-name-with-no-folder-at-all.mp3", 80, ".mp3"},
        // Room for the name and an ellipsis only: the folders are all of that ellipsis.
        {folders + "/01 - Track name that is rather long.MP3",
         metrics.horizontalAdvance(
             QString::fromUtf8("\u2026/01 - Track name that is rather long.MP3")) +
             1,
         QString::fromUtf8("\u2026/01 - Track name that is rather long.MP3")},
    };
    for (const auto& c : cases) {
      const QString shown = quelvar::ui::ElidePath(c.path, metrics, c.width);
      QVERIFY2(shown.endsWith(c.ends_with), qPrintable(shown));
      QVERIFY2(metrics.horizontalAdvance(shown) <= c.width, qPrintable(shown));
      QCOMPARE(shown == c.path, metrics.horizontalAdvance(c.path) <= c.width);
    }
    // A name too wide for the row keeps its start and its end; the folders are an ellipsis.
    const QString long_name = quelvar::ui::ElidePath(
        folders + "/01 - A very long track name of which only the middle goes.mp3", metrics, 160);
    QVERIFY2(long_name.startsWith(QString::fromUtf8("\u2026/01")), qPrintable(long_name));
    const QString folder_cut = quelvar::ui::ElidePath(folders + "/01 - Intro.mp3", metrics, 200);
    QVERIFY(folder_cut.startsWith("/h"));
    QVERIFY(folder_cut.contains(QChar(0x2026)));
  }

  void namesHoldingMarkupAppearExactlyAsNamed() {
    TempDir tmp;
    BuildTree(tmp.path(), {"<b>x.mp3=B", "<b>x.wav=old", "a&amp;b.mp3=A"});
    quelvar::test::WriteFile(tmp / "<img src=a.png>.mp3", "I");  // "=" would split the item
    Find(tmp.path(), "*.mp3");
    const QStringList listed = Listed();
    QCOMPARE(listed.size(), 3);
    for (int row = 0; row < 3; ++row) {
      const QModelIndex index = Control<QListView>("ListBox1")->model()->index(row, 0);
      QCOMPARE(ShownToolTip(index.data(Qt::ToolTipRole).toString()), listed[row]);
    }
    QVERIFY(listed.contains(QString::fromStdString(tmp / "<b>x.mp3")));
    QVERIFY(listed.contains(QString::fromStdString(tmp / "<img src=a.png>.mp3")));
    QVERIFY(listed.contains(QString::fromStdString(tmp / "a&amp;b.mp3")));
    std::remove((tmp / "a&amp;b.mp3").c_str());  // its report is the error dialog

    DialogAnswerer answerer;
    Run("Button2");
    QCOMPARE(answerer.seen().size(), std::size_t{2});
    for (const auto& seen : answerer.seen()) QCOMPARE(seen.format, Qt::PlainText);
    QStringList texts;
    for (const auto& seen : answerer.seen()) texts << seen.text;
    QVERIFY(texts.contains(QString::fromStdString(tmp / "<b>x.wav") +
                           " rename failed with error : File exists"));
    QVERIFY(texts.contains("File: " + QString::fromStdString(tmp / "a&amp;b.mp3") + " not found"));
    const QString renamed = QString::fromStdString(tmp / "<img src=a.png>.wav") + " renamed OK";
    auto* label = Control<QLabel>("StatusText");
    QTRY_COMPARE(label->text(), renamed);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(ShownToolTip(label->toolTip()), renamed);
  }

  void altDownInTheDirectoryFieldOpensTheFolderBrowser() {
    TempDir tmp;
    BuildTree(tmp.path(), {"Music/"});
    auto* edit = Directory();
    edit->setText(QString::fromStdString(tmp / "Music"));
    edit->setFocus();
    const QString started = quelvar::test::WithFolderBrowser(
        [&] { QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier); },
        [](QFileDialog* dialog) { dialog->reject(); });
    QCOMPARE(started, QString::fromStdString(tmp / "Music"));
    QCOMPARE(edit->text(), QString::fromStdString(tmp / "Music"));
    for (QWidget* widget :
         {static_cast<QWidget*>(edit), static_cast<QWidget*>(edit->BrowseButton())}) {
      QVERIFY2(widget->accessibleDescription().contains("Alt+Down"),
               qPrintable(widget->objectName()));
      QVERIFY2(widget->toolTip().contains("Alt+Down"), qPrintable(widget->objectName()));
    }
    QCOMPARE(edit->BrowseButton()->focusPolicy(), Qt::NoFocus);
  }

  void unusableStartDirectoriesShowTheirReasonAtTheField_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
    QTest::newRow("a file") << "file"
                            << "Not a directory";
    QTest::newRow("no access") << "noaccess"
                               << "Permission denied";
    QTest::newRow("too long") << "toolong"
                              << "File name too long";
  }

  void unusableStartDirectoriesShowTheirReasonAtTheField() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TempDir tmp;
    BuildTree(tmp.path(), {"plain.mp3", "locked/inside.mp3"});
    ::chmod((tmp / "locked").c_str(), 0);
    const std::map<QString, std::string> start = {
        {"missing", tmp / "missing"},
        {"file", tmp / "plain.mp3"},
        {"noaccess", tmp / "locked"},
        {"toolong", tmp.path() + "/" + std::string(PATH_MAX, 'x')}};
    // A child process without root's power over permissions, so that "no access" is real.
    const ProcessResult child =
        quelvar::test::RunWithoutDacOverride({QCoreApplication::applicationFilePath().toStdString(),
                                              "--directory-problem", start.at(kind)});
    ::chmod((tmp / "locked").c_str(), 0755);
    QCOMPARE(child.exit_code, 0);
    QCOMPARE(QString::fromStdString(child.out), "0 files\n" + reason + "\n");
  }

  void editingTheFieldClearsTheReason() {
    TempDir tmp;
    Find(tmp / "missing", "*.mp3");
    QCOMPARE(form_->StatusText(), QString("0 files"));
    QVERIFY(Directory()->Problem() != nullptr);
    QCOMPARE(ShownToolTip(Directory()->Problem()->toolTip()), QString("No such file or directory"));
    QTest::keyClick(Directory(), Qt::Key_Backspace);
    QVERIFY(Directory()->Problem() == nullptr);
    Find(tmp.path(), "*.mp3");  // a usable directory shows none
    QVERIFY(Directory()->Problem() == nullptr);
  }

  // Folders the search could not read (two directories whose paths grow past PATH_MAX) are
  // counted beside the status text, with each folder and reason in the tool tip; a search that
  // read everything shows nothing of the kind.
  void foldersThatCouldNotBeReadAreCountedBesideTheStatus() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3", "A/", "B/"});
    const std::string component(200, 'd');
    std::vector<std::string> unreadable;
    for (const char* top : {"A", "B"}) {
      int dir = ::open((tmp / top).c_str(), O_PATH | O_DIRECTORY);
      std::string path = tmp / top;
      for (int level = 0; level < 25; ++level) {
        QCOMPARE(::mkdirat(dir, component.c_str(), 0755), 0);
        const int next = ::openat(dir, component.c_str(), O_PATH | O_DIRECTORY);
        ::close(dir);
        dir = next;
        path += "/" + component;
        if (path.size() + 1 >= PATH_MAX && unreadable.size() < (top[0] == 'A' ? 1u : 2u)) {
          // Thousands of characters: the tip keeps the first and the last 80.
          unreadable.push_back(path.substr(0, 80) + "\u2026" + path.substr(path.size() - 80) +
                               ": File name too long");
        }
      }
      ::close(dir);
    }
    auto* label = Control<QLabel>("UnreadableFolders");
    Find(tmp.path(), "*.mp3");
    QCOMPARE(form_->StatusText(), QString("1 files"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QString("2 folders could not be read"));
    QStringList lines = ShownToolTip(label->toolTip()).split('\n');
    lines.sort();  // in walk order, which is the file system's
    QCOMPARE(lines, QStringList({QString::fromStdString(unreadable[0]),
                                 QString::fromStdString(unreadable[1])}));
    // Beside the status text, within the window.
    QVERIFY(label->geometry().left() >= Control<QLabel>("StatusText")->geometry().right());
    QVERIFY(label->geometry().right() <= form_->width());
    Find(tmp / "A", "*.mp3");
    QCOMPARE(label->text(), QString("1 folder could not be read"));
    Find(tmp.path() + "/a.mp3", "*.mp3");  // not a directory: the field says why, not the count
    QVERIFY(!label->isVisible());
    BuildTree(tmp.path(), {"C/c.mp3"});
    Find(tmp / "C", "*.mp3");
    QVERIFY(!label->isVisible());
  }

  void theFocusedListLooksFocused() {
    auto* list = Control<QListView>("ListBox1");
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    const auto border = [list] { return list->grab().toImage().pixelColor(0, list->height() / 2); };
    Control<QWidget>("EditFileMask")->setFocus();
    QTRY_VERIFY(!list->hasFocus());
    const QColor unfocused = border();
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(border(), list->palette().color(QPalette::Highlight));
    QVERIFY(unfocused != border());
    // After a search the first row is current, not selected: the arrow keys start there.
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3", "b.mp3"});
    Find(tmp.path(), "*.mp3");
    QCOMPARE(list->currentIndex().row(), 0);
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
  }

  void windowFitsOnAScreenTooSmallForItsPosition_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("fits: kept") << QRect(236, 124, 527, 466) << QRect(0, 0, 1600, 1000)
                                << QPoint(236, 124);
    QTest::newRow("scale 2: moved up just enough")
        << QRect(236, 124, 527, 466) << QRect(0, 0, 800, 500) << QPoint(236, 34);
    QTest::newRow("off to the right and down")
        << QRect(600, 400, 300, 200) << QRect(0, 0, 800, 500) << QPoint(500, 300);
    QTest::newRow("panel on the left and top")
        << QRect(10, 5, 300, 200) << QRect(40, 30, 760, 470) << QPoint(40, 30);
    QTest::newRow("larger than the screen: centred")
        << QRect(236, 124, 1054, 932) << QRect(0, 0, 800, 500) << QPoint(-127, -216);
  }

  void windowFitsOnAScreenTooSmallForItsPosition() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(quelvar::ui::FitOnScreen(frame, available), expected);
  }

  void underWaylandTheWindowComesUpAndSearches() {
    if (!quelvar::test::HaveProgram("weston")) QSKIP("weston is not installed");
    // A headless Wayland compositor of its own, in a runtime directory of its own.
    TempDir runtime;
    BuildTree(runtime.path(), {"music/a.mp3=A", "music/b.mp3=B", "music/c.wav=C"});
    const QString socket = "quelvar-test";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime / "run"));
    QVERIFY(QDir().mkpath(QString::fromStdString(runtime / "run")));
    QFile::setPermissions(QString::fromStdString(runtime / "run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess weston;
    weston.setProcessEnvironment(environment);
    weston.setProcessChannelMode(QProcess::MergedChannels);
    weston.start("weston", {"--backend=headless-backend.so", "--socket=" + socket, "--width=1600",
                            "--height=1000", "--idle-time=0"});
    const auto stop_weston = qScopeGuard([&] {
      weston.terminate();
      if (!weston.waitForFinished(5000)) weston.kill();
    });
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(runtime / "run/") + socket),
                             20000);

    QProcess child;
    environment.insert("WAYLAND_DISPLAY", socket);
    environment.insert("QT_QPA_PLATFORM", "wayland");
    // Qt's Wayland plugin leaves allocations of libwayland-client behind at exit, in part from
    // libraries unloaded by then, where no suppression can name them.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    QuietSanitizersInPlatformChild(environment);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--wayland-child", QString::fromStdString(runtime / "music")});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(child.exitCode() == 0,
             qPrintable(QString("exit %1: %2\nweston: %3")
                            .arg(child.exitCode())
                            .arg(QString::fromUtf8(child.readAllStandardError().right(3000)))
                            .arg(QString::fromUtf8(weston.readAll().right(3000)))));
    QCOMPARE(out, QString("wayland\n2 files\n"));
  }

  void aFolderDraggedFromAnotherWindowIsSearchedAndAWebAddressRefused() {
    if (!quelvar::test::HaveProgram("xvfb-run") || !quelvar::test::HaveProgram("xdotool")) {
      QSKIP("xvfb-run and xdotool are needed");
    }
    TempDir tmp;
    BuildTree(tmp.path(), {"music/a.mp3=A", "music/b.mp3=B"});
    // A real X server with a window manager; the child drags from a window of its own, moved
    // by xdotool as a user's hand would.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QuietSanitizersInPlatformChild(environment);
    child.setProcessEnvironment(environment);
    const QString script = WithWindowManager("--drag-child \"$1\"");
    child.start("xvfb-run",
                {"-a", "-s", "-screen 0 1600x1000x24", "sh", "-c", script,
                 QCoreApplication::applicationFilePath(), QString::fromStdString(tmp / "music")});
    QVERIFY(child.waitForFinished(90000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(child.exitCode() == 0,
             qPrintable(out + QString::fromUtf8(child.readAllStandardError().right(4000))));
    QCOMPARE(out, "web address: Not a local folder\nfolder: " +
                      QString::fromStdString(tmp / "music") + "\n2 files\n");
  }

  void atScaleTwoTheWholeWindowIsOnScreen() {
    if (!quelvar::test::HaveProgram("xvfb-run")) QSKIP("xvfb-run is not installed");
    // A real X server of 1600x1000 pixels, with a window manager that frames the window.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(environment);
    const QString script = WithWindowManager("--placement-child");
    child.start("xvfb-run", {"-a", "-s", "-screen 0 1600x1000x24", "sh", "-c", script,
                             QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().right(6000).constData());
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const auto rect = [](const QString& line) {
      const QStringList n = line.split(' ');
      return QRect(n[1].toInt(), n[2].toInt(), n[3].toInt(), n[4].toInt());
    };
    const QRect frame = rect(lines[0]);
    const QRect available = rect(lines[1]);
    QVERIFY2(available.contains(frame), qPrintable(out));
    QCOMPARE(available.size(), QSize(800, 500));  // 1600x1000 at a scale of 2
  }
};

namespace {

// Child mode: searches `directory` in the window and prints the status text and the reason shown
// at the directory field.
int RunDirectoryProblemChild(int argc, char** argv, const char* directory) {
  quelvar::app::Application application(argc, argv);
  TForm1 form;
  form.show();
  form.findChild<QLineEdit*>("DirectoryEdit1")->setText(QString::fromUtf8(directory));
  form.findChild<QPushButton*>("Button1")->click();
  if (!QTest::qWaitFor([&] { return !form.Busy(); }, 30000)) return 3;
  auto* edit = form.findChild<quelvar::ui::DirectoryEdit*>("DirectoryEdit1");
  const QString reason = edit->Problem() ? ShownToolTip(edit->Problem()->toolTip()) : "(none)";
  std::printf("%s\n%s\n", qPrintable(form.StatusText()), qPrintable(reason));
  return 0;
}

// Child mode: shows the window, searches `directory` and prints the window platform's name and the
// status text.
int RunWaylandChild(int argc, char** argv, const char* directory) {
  quelvar::app::Application application(argc, argv);
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 3;
  form.findChild<QLineEdit*>("DirectoryEdit1")->setText(QString::fromUtf8(directory));
  // A click, not a key: a headless compositor has no keyboard, and Qt's Wayland input method
  // dereferences the missing seat when a field gets a key.
  form.findChild<QPushButton*>("Button1")->click();
  if (!QTest::qWaitFor([&] { return !form.Busy(); }, 30000)) return 4;
  std::printf("%s\n%s\n", qPrintable(QGuiApplication::platformName()),
              qPrintable(form.StatusText()));
  return 0;
}

// A window that starts a drag of `urls` as soon as a mouse button goes down on it.
class DragSource : public QWidget {
 public:
  QList<QUrl> urls;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setUrls(urls);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::LinkAction);
  }
};

// Moves the real pointer from the middle of `from` to the middle of `to`, pressing the left
// button on the way out and letting it go on arrival, in steps a window manager sees.
bool DragWithThePointer(QWidget* from, QWidget* to) {
  const QPoint start = from->mapToGlobal(from->rect().center());
  const QPoint end = to->mapToGlobal(to->rect().center());
  const auto at = [](QPoint point) {
    return QStringList{"mousemove", QString::number(point.x()), QString::number(point.y())};
  };
  QStringList steps = at(start) + QStringList{"sleep", "0.2", "mousedown", "1", "sleep", "0.3"};
  for (int step = 1; step <= 5; ++step) {
    steps += at(start + (end - start) * step / 5) + QStringList{"sleep", "0.2"};
  }
  steps += QStringList{"mouseup", "1"};
  QProcess xdotool;
  xdotool.start("xdotool", steps);
  // The drag runs its own event loop inside the press; this one keeps the window going meanwhile.
  return QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000) &&
         xdotool.exitCode() == 0;
}

// Child mode: drags a web address, then `folder`, onto the window's list from another window,
// and prints what the directory field said to each.
int RunDragChild(int argc, char** argv, const char* folder) {
  quelvar::app::Application application(argc, argv);
  TForm1 form;
  form.show();
  DragSource source;
  source.setGeometry(20, 20, 120, 80);
  source.show();
  if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitForWindowExposed(&source)) return 3;
  // The pointer's path is worked out from where the windows are, once they are framed.
  if (!WaitUntilFramed(&form) || !WaitUntilFramed(&source)) return 7;
  auto* edit = form.findChild<quelvar::ui::DirectoryEdit*>("DirectoryEdit1");
  auto* list = form.findChild<QListView*>("ListBox1");
  source.urls = {QUrl("https://example.com/music/")};
  if (!DragWithThePointer(&source, list)) return 4;
  const bool refused = QTest::qWaitFor([&] { return edit->Problem() != nullptr; }, 5000);
  std::printf("web address: %s\n",
              refused ? qPrintable(ShownToolTip(edit->Problem()->toolTip())) : "(nothing)");
  source.urls = {QUrl::fromLocalFile(QString::fromUtf8(folder))};
  if (!DragWithThePointer(&source, list)) return 5;
  if (!QTest::qWaitFor([&] { return form.StatusText().endsWith(" files") && !form.Busy(); },
                       10000)) {
    return 6;
  }
  std::printf("folder: %s\n%s\n", qPrintable(edit->text()), qPrintable(form.StatusText()));
  return 0;
}

// Child mode: shows the window on the real screen and prints its frame and the screen's area.
int RunPlacementChild(int argc, char** argv) {
  quelvar::app::Application application(argc, argv);
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form) || !WaitUntilFramed(&form)) return 3;
  // Once framed, the window moves itself onto the screen when it is first activated; the wait
  // ends when it is there, or after a minute with where it is.
  const QRect available = form.screen()->availableGeometry();
  static_cast<void>(
      QTest::qWaitFor([&] { return available.contains(form.frameGeometry()); }, 60000));
  const QRect frame = form.frameGeometry();
  std::printf("frame %d %d %d %d\navailable %d %d %d %d\n", frame.x(), frame.y(), frame.width(),
              frame.height(), available.x(), available.y(), available.width(), available.height());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--directory-problem") {
    return RunDirectoryProblemChild(argc, argv, argv[2]);
  }
  if (argc == 2 && QByteArray(argv[1]) == "--placement-child") return RunPlacementChild(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--drag-child") return RunDragChild(argc, argv, argv[2]);
  if (argc == 3 && QByteArray(argv[1]) == "--wayland-child") {
    return RunWaylandChild(argc, argv, argv[2]);
  }
  quelvar::app::Application application(argc, argv);
  application.setApplicationName("quelvar");
  RealDataTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "real_data_test.moc"
