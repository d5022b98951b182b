// The main window on the offscreen platform: layout, defaults, commands with their real dialogs,
// the folder browser, the failure dialog of the application object.
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/application.h"
#include "app/command_line.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/dialog_helpers.h"
#include "tests/ui/painted_text.h"
#include "ui/Unit1.h"
#include "ui/bytes.h"
#include "ui/directory_edit.h"
#include "ui/failure_dialog.h"
#include "ui/path_list_model.h"

using quelvar::test::BuildTree;
using quelvar::test::DialogAnswerer;
using quelvar::test::FileExistsReason;
using quelvar::test::ReadTree;
using quelvar::test::SeenDialog;
using quelvar::test::StatusBarLabelText;
using quelvar::test::TempDir;
using quelvar::test::WithFolderBrowser;
using quelvar::ui::TForm1;

namespace {

// Fails in its own event handler, for a posted QEvent::User: the failure reaches the application
// object's notify rather than a guarded command handler.
class FailingReceiver : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("receiver failed");
    return QObject::event(event);
  }
};

// Takes the URLs that QDesktopServices would hand to the desktop, so no file manager starts.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened << url; }
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  T* Control(const char* name) {
    return quelvar::test::FindControl<T>(form_.get(), name);
  }
  int MenuBarHeight() { return Control<QMenuBar>("MainMenu1")->height(); }
  QRect ClientGeometry(QWidget* control) {
    return {control->mapTo(form_.get(), QPoint(0, 0)) -
                QPoint(0, Control<QMenuBar>("MainMenu1")->height()),
            control->size()};
  }
  void SetDirectory(const std::string& dir) {
    Control<QLineEdit>("DirectoryEdit1")->setText(QString::fromUtf8(dir.c_str()));
  }
  void Click(const char* button) {
    QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
  }
  // Clicks `button` and waits until the command it starts has ended. A click within the
  // double-click interval of the one that started the last command would be ignored, so it
  // waits that long first.
  void RunCommand(const char* button) {
    const int since_last = last_command_.isValid() ? int(last_command_.elapsed()) : INT_MAX;
    if (since_last <= QApplication::doubleClickInterval()) {
      QTest::qWait(QApplication::doubleClickInterval() - since_last + 1);
    }
    Click(button);
    last_command_.start();  // after the click, so no later than the command's own start
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
  }
  QStringList Listed() { return quelvar::test::ListedRows(form_.get()); }

  std::unique_ptr<TForm1> form_;
  QElapsedTimer last_command_;

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() {
    form_.reset();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      QVERIFY2(!widget->isVisible(), qPrintable("left open: " + widget->objectName()));
    }
  }

  void startsWithTheLayoutDefaults() {
    QCOMPARE(form_->pos(), QPoint(236, 124));
    // 426 below the menu bar, which is 20 high where its font fits in that (wine's needs 21).
    QCOMPARE(form_->size(), QSize(527, 426 + MenuBarHeight()));
    QCOMPARE(form_->windowTitle(), QString("Quelvar"));
    QCOMPARE(Control<QLineEdit>("EditFileMask")->text(), QString("*.mp3"));
    QCOMPARE(Control<QLineEdit>("EditNewExt")->text(), QString(".wav"));
    QCOMPARE(Control<QLineEdit>("DirectoryEdit1")->text(), QString());
    QCOMPARE(Control<QListView>("ListBox1")->model()->rowCount(), 0);
    QCOMPARE(form_->StatusText(), QString());
  }

  // A menu font too tall for the laid-out 20 pixels (a larger text size on Windows) makes the
  // bar taller instead of folding File and Help away, and the window grows by as much.
  void menuBarFollowsATallerMenuFont() {
    const QFont usual = QApplication::font("QMenuBar");
    QFont large = usual;
    large.setPixelSize(28);
    QApplication::setFont(large, "QMenuBar");
    const auto restore = qScopeGuard([&] { QApplication::setFont(usual, "QMenuBar"); });
    auto form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* bar = quelvar::test::FindControl<QMenuBar>(form.get(), "MainMenu1");
    QVERIFY(bar->height() > 20);
    QCOMPARE(bar->height(), bar->sizeHint().height());
    for (QAction* menu : bar->actions()) {
      QVERIFY(bar->rect().contains(bar->actionGeometry(menu)));
    }
    QCOMPARE(form->size(), QSize(527, 426 + bar->height()));
    const QPoint below_bar(0, bar->height());
    QCOMPARE(quelvar::test::FindControl<QWidget>(form.get(), "ClientArea")->pos(), below_bar);
    QCOMPARE(quelvar::test::FindControl<QWidget>(form.get(), "StatusBar1")->geometry(),
             QRect(QPoint(0, 403) + below_bar, QSize(527, 23)));
    QCOMPARE(
        quelvar::test::FindControl<QWidget>(form.get(), "Button2")->mapTo(form.get(), QPoint()),
        QPoint(216, 352) + below_bar);
  }

  void controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    const struct {
      const char* name;
      QRect geometry;
      const char* text;
    } table[] = {
        {"StatusBar1", {0, 403, 527, 23}, ""},
        {"ListBox1", {88, 48, 328, 136}, ""},
        {"Button1", {341, 15, 75, 25}, "Find files"},
        {"EditFileMask", {96, 296, 80, 23}, "*.mp3"},
        {"Label1", {32, 24, 49, 16}, "StartDir:"},
        {"Label2", {32, 301, 58, 16}, "FileMask:"},
        {"DirectoryEdit1", {88, 19, 120, 23}, ""},
        {"DirectoryEdit1Button", {208, 19, 23, 23}, "..."},
        {"Label3",
         {9, 198, 504, 15},
         "In StartDir you specify the starting directory, including the disk drive. If you want "
         "to search an "},
        {"Label4",
         {9, 216, 424, 15},
         "entire disk, specify the root directory (root folder) of that disk, such as C:\\ or "
         "A:\\"},
        {"Label5",
         {9, 240, 474, 15},
         "In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? "
         "and *)."},
        {"EditNewExt", {336, 296, 80, 23}, ".wav"},
        {"Label6", {280, 301, 48, 16}, "NewExt:"},
        {"Label7", {9, 256, 280, 15}, "NewExt is the new file extension for the selected files"},
        {"Button2", {216, 352, 75, 25}, "Rename"},
    };
    for (const auto& row : table) {
      QTest::newRow(row.name) << QString(row.name) << row.geometry << QString(row.text);
    }
  }

  void controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* control = Control<QWidget>(qPrintable(name));
    const QRect actual = ClientGeometry(control);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // Labels size themselves to their text in the metric-compatible face: the position is
      // exact, the size that of the text, close to the original's.
      QCOMPARE(label->text(), text);
      QCOMPARE(actual.topLeft(), geometry.topLeft());
      QCOMPARE(actual.size(), label->sizeHint());
      QVERIFY2(qAbs(actual.width() - geometry.width()) <= 10,
               qPrintable(QString::number(actual.width())));
      QVERIFY(qAbs(actual.height() - geometry.height()) <= 2);
      QVERIFY(!label->wordWrap());
      return;
    }
    QCOMPARE(actual, geometry);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      QCOMPARE(edit->text(), text);
      QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
    }
  }

  void labelsUseTimesNewRomanAndNameTheirFields() {
    for (const char* name :
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}) {
      const QFont font = Control<QLabel>(name)->font();
      QCOMPARE(font.family(), QString("Times New Roman"));
      QCOMPARE(font.pixelSize(), 13);
      const bool caption = QByteArray("Label1 Label2 Label6").contains(name);
      QCOMPARE(font.bold(), caption);
      QCOMPARE(font.italic(), caption);
    }
    QCOMPARE(Control<QLabel>("Label1")->buddy(), Control<QWidget>("DirectoryEdit1"));
    QCOMPARE(Control<QLabel>("Label2")->buddy(), Control<QWidget>("EditFileMask"));
    QCOMPARE(Control<QLabel>("Label6")->buddy(), Control<QWidget>("EditNewExt"));
  }

  void windowShowsTheProjectsIconInEverySize() {
    const QIcon icon = form_->windowIcon();
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {256, 256}}));
    // The 256-pixel image is the project's own (mostly opaque), not Qt's generic one.
    const QImage image = icon.pixmap(QSize(256, 256)).toImage();
    QCOMPARE(image.size(), QSize(256, 256));
    QVERIFY(qAlpha(image.pixel(128, 128)) == 255);
    QCOMPARE(QGuiApplication::desktopFileName(), QString("quelvar"));
  }

  void menuHasFileExitAndHelpAbout() {
    auto* bar = Control<QMenuBar>("MainMenu1");
    QCOMPARE(bar->height(), std::max(20, bar->sizeHint().height()));
    QCOMPARE(bar->actions().size(), 3);
    QCOMPARE(bar->actions()[0]->text(), QString("&File"));
    QCOMPARE(bar->actions()[1]->text(), QString("&View"));
    QCOMPARE(bar->actions()[2]->text(), QString("&Help"));
    // Show New Names is off at every start.
    auto* show_new_names = Control<QAction>("MenuItemShowNewNames");
    QCOMPARE(Control<QMenu>("MenuView")->actions(), QList<QAction*>{show_new_names});
    QCOMPARE(show_new_names->text(), QString("Show New Names"));
    QVERIFY(show_new_names->isCheckable());
    QVERIFY(!show_new_names->isChecked());
    // Undo Rename stands above Exit, out of sight until a Rename run has renamed a file.
    QCOMPARE(Control<QMenu>("MenuItem1")->actions(),
             (QList<QAction*>{Control<QAction>("MenuItemUndo"), Control<QAction>("MenuItem2")}));
    QVERIFY(!Control<QAction>("MenuItemUndo")->isVisible());
    QVERIFY(!Control<QAction>("MenuItemUndo")->isEnabled());
    QCOMPARE(Control<QMenu>("MenuItem3")->actions(),
             QList<QAction*>{Control<QAction>("MenuItem4")});
    QCOMPARE(Control<QAction>("MenuItem2")->text(), QString("Exit"));
    QCOMPARE(Control<QAction>("MenuItem4")->text(), QString("About"));
    QVERIFY(Control<QAction>("MenuItem2")->shortcut().isEmpty());
    QVERIFY(Control<QAction>("MenuItem4")->shortcut().isEmpty());
  }

  void altKeysGoToTheFieldsAndPressRename() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    const struct {
      Qt::Key key;
      const char* field;
    } fields[] = {
        {Qt::Key_M, "EditFileMask"}, {Qt::Key_N, "EditNewExt"}, {Qt::Key_S, "DirectoryEdit1"}};
    for (const auto& f : fields) {
      QTest::keyClick(QApplication::focusWidget(), f.key, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString(f.field));
      auto* field = Control<QLineEdit>(f.field);
      QCOMPARE(field->selectedText(), field->text());  // typing replaces it
      QVERIFY2(field->toolTip().contains(QString("Alt+") + QChar(f.key)), qPrintable(f.field));
    }
    // Alt+F and Alt+H remain the menus' access keys.
    QCOMPARE(Control<QMenuBar>("MainMenu1")->actions()[0]->text(), QString("&File"));
    QVERIFY(Control<QPushButton>("Button2")->toolTip().contains("Alt+R"));
    QTest::qWait(QApplication::doubleClickInterval() + 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(ReadTree(tmp.path()), (std::map<std::string, std::string>{{"a.wav", "file:A"}}));
    // The captions keep their texts: the keys are no mnemonics in them.
    QCOMPARE(Control<QLabel>("Label1")->text(), QString("StartDir:"));
    QCOMPARE(Control<QPushButton>("Button2")->text(), QString("Rename"));
  }

  void holdingAltUnderlinesTheKeysLettersAndNothingElse() {
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    const auto image = [](QWidget* widget) { return widget->grab().toImage(); };
    // The changed pixels: a line under the first letter only, in the lower half.
    const auto changed = [](const QImage& a, const QImage& b) {
      QRect box;
      for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
          if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        }
      }
      return box;
    };
    const std::pair<const char*, int> keys[] = {
        {"Label1", 0}, {"Label2", 4}, {"Label6", 0}, {"Button2", 0}};  // S, M, N, R
    for (const auto& [name, letter] : keys) {
      auto* caption = Control<QWidget>(name);
      const QString text = caption->property("text").toString();
      const QImage plain = image(caption);
      QTest::keyPress(form_.get(), Qt::Key_Alt, Qt::AltModifier);
      const QImage held = image(caption);
      QCOMPARE(caption->property("text").toString(), text);  // the text stays as it is
      const QRect underline = changed(plain, held);
      const QFontMetrics metrics = caption->fontMetrics();
      QVERIFY2(!underline.isEmpty(), name);
      QVERIFY2(underline.width() <= metrics.horizontalAdvance(text.mid(letter, 1)) + 1, name);
      QVERIFY2(underline.top() > caption->height() / 2, name);
      if (qobject_cast<QLabel*>(caption) != nullptr) {  // left-aligned: the letter's own place
        QVERIFY2(std::abs(underline.left() - metrics.horizontalAdvance(text.left(letter))) <= 3,
                 name);
      }
      QTest::keyRelease(form_.get(), Qt::Key_Alt, Qt::NoModifier);
      QCOMPARE(image(caption), plain);
      // Losing the focus with Alt down ends it too: the release goes to another window.
      QTest::keyPress(form_.get(), Qt::Key_Alt, Qt::AltModifier);
      QEvent deactivate(QEvent::WindowDeactivate);
      QApplication::sendEvent(form_.get(), &deactivate);
      QCOMPARE(image(caption), plain);
    }
  }

  void tabMovesThroughTheControlsInLayoutOrder() {
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Control<QWidget>("ListBox1")->setFocus();
    const QStringList expected = {"Button1",    "EditFileMask", "DirectoryEdit1",
                                  "EditNewExt", "Button2",      "ListBox1"};
    for (const QString& name : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    QCOMPARE(Control<QWidget>("DirectoryEdit1Button")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(Control<QWidget>("StatusBar1")->focusPolicy(), Qt::NoFocus);
  }

  void theKeyboardAloneFindsAndRenames() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A", "sub/b.mp3=B"});
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Typing starts in the directory field; Enter there runs Find files.
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>("DirectoryEdit1"));
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(tmp.path()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(form_->StatusText(), QString("2 files"));
    // Escape in a field does nothing while nothing runs; Enter in the mask field searches again.
    auto* mask = Control<QLineEdit>("EditFileMask");
    mask->setFocus();
    mask->setText("*.none");
    QTest::keyClick(mask, Qt::Key_Escape);
    QCOMPARE(form_->StatusText(), QString("2 files"));
    QTest::qWait(QApplication::doubleClickInterval() + 1);  // not the half of a double click
    QTest::keyClick(mask, Qt::Key_Enter);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(form_->StatusText(), QString("0 files"));
    mask->setText("*.mp3");
    QTest::qWait(QApplication::doubleClickInterval() + 1);
    QTest::keyClick(Control<QLineEdit>("EditNewExt"), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(form_->StatusText(), QString("2 files"));
    // Enter on the focused Rename button presses it.
    auto* rename = Control<QPushButton>("Button2");
    rename->setFocus();
    QTest::keyClick(rename, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(ReadTree(tmp.path()),
             (std::map<std::string, std::string>{
                 {"a.wav", "file:A"}, {"sub", "dir"}, {"sub/b.wav", "file:B"}}));
    // Neither button is the window's default, focused or not.
    QVERIFY(rename->hasFocus());
    QVERIFY(!Control<QPushButton>("Button1")->isDefault());
    QVERIFY(!rename->isDefault());
    QVERIFY(!rename->autoDefault());
  }

  void resizingMovesAndWidensOnlyTheStatusBar() {
    QMap<QString, QRect> before;
    for (QWidget* control :
         Control<QWidget>("ClientArea")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      before[control->objectName()] = ClientGeometry(control);
    }
    form_->resize(800, 600);
    QTRY_COMPARE(form_->size(), QSize(800, 600));
    for (QWidget* control :
         Control<QWidget>("ClientArea")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QCOMPARE(ClientGeometry(control), before[control->objectName()]);
    }
    QCOMPARE(ClientGeometry(Control<QWidget>("StatusBar1")),
             QRect(0, 600 - MenuBarHeight() - 23, 800, 23));
  }

  void findFilesListsMatchesAndCountsThem() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3", "X/b.MP3", "X/Y/c.mp3", "X/notes.txt", ".cache/d.mp3"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    QCOMPARE(Listed(), (QStringList{QString::fromStdString(tmp / "a.mp3"),
                                    QString::fromStdString(tmp / "X/b.MP3"),
                                    QString::fromStdString(tmp / "X/Y/c.mp3")}));
    QCOMPARE(form_->StatusText(), QString("3 files"));
    QTRY_COMPARE(StatusBarLabelText(), QString("3 files"));
    // A second search replaces the list and the count.
    Control<QLineEdit>("EditFileMask")->setText("*.txt");
    RunCommand("Button1");
    QCOMPARE(Listed(), QStringList{QString::fromStdString(tmp / "X/notes.txt")});
    QCOMPARE(form_->StatusText(), QString("1 files"));
    SetDirectory(tmp / "missing");
    RunCommand("Button1");
    QCOMPARE(Listed(), QStringList());
    QCOMPARE(form_->StatusText(), QString("0 files"));
  }

  void findFilesWithAnEmptyDirectorySearchesNothing() {
    RunCommand("Button1");
    QCOMPARE(Listed(), QStringList());
    QCOMPARE(form_->StatusText(), QString("0 files"));
  }

  void renameReportsEveryOutcomeThroughTheRealDialogs() {
    TempDir tmp;
    BuildTree(tmp.path(), {"song.mp3=3", "song.mp4=4", "sub/gone.mp3=G"});
    SetDirectory(tmp.path());
    Control<QLineEdit>("EditFileMask")->setText("*.mp?");
    RunCommand("Button1");
    QCOMPARE(form_->StatusText(), QString("3 files"));
    const QStringList listed = Listed();
    QCOMPARE(listed.size(), 3);
    QCOMPARE(listed[2], QString::fromStdString(tmp / "sub/gone.mp3"));
    std::remove((tmp / "sub/gone.mp3").c_str());
    // Whichever of song.mp3 and song.mp4 the directory lists first takes the name song.wav.
    const QString wav = QString::fromStdString(tmp / "song.wav");
    const bool mp3_first = listed[0].endsWith(".mp3");

    DialogAnswerer answerer;
    RunCommand("Button2");
    QCOMPARE(Listed(), listed);  // the list keeps the old paths
    QCOMPARE(answerer.seen().size(), std::size_t{2});
    const SeenDialog& refused = answerer.seen()[0];
    QCOMPARE(refused.title, QApplication::applicationName());
    QCOMPARE(refused.icon, QMessageBox::NoIcon);
    QCOMPARE(refused.text, wav + " rename failed with error : " + FileExistsReason());
    QCOMPARE(refused.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(refused.format, Qt::PlainText);
    QCOMPARE(refused.check_box, QString("&Do not show again during this run"));
    QCOMPARE(refused.other_buttons, QStringList{"&Stop renaming"});
    // The success before it is on screen while the dialog is.
    QCOMPARE(refused.status_bar, wav + " renamed OK");
    const SeenDialog& missing = answerer.seen()[1];
    QCOMPARE(missing.title, QString("Error"));
    QCOMPARE(missing.icon, QMessageBox::Critical);
    QCOMPARE(missing.text, "File: " + listed[2] + " not found");
    QCOMPARE(missing.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(missing.format, Qt::PlainText);
    QCOMPARE(missing.check_box, QString("&Do not show again during this run"));
    QCOMPARE(missing.other_buttons, QStringList{"&Stop renaming"});
    QCOMPARE(form_->StatusText(), wav + " renamed OK");
    QTRY_COMPARE(StatusBarLabelText(), wav + " renamed OK");
    const std::map<std::string, std::string> expected =
        mp3_first ? std::map<std::string, std::string>{{"song.mp4", "file:4"},
                                                       {"song.wav", "file:3"},
                                                       {"sub", "dir"}}
                  : std::map<std::string, std::string>{
                        {"song.mp3", "file:3"}, {"song.wav", "file:4"}, {"sub", "dir"}};
    QCOMPARE(ReadTree(tmp.path()), expected);
  }

  void undoRenameTakesTheLastRunBackFromTheKeyboard() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B", "b.wav=old b", "sub/c.mp3=C"});
    const auto before = ReadTree(tmp.path());
    SetDirectory(tmp.path());
    RunCommand("Button1");
    const QStringList listed = Listed();
    {
      DialogAnswerer answerer;  // b.mp3 is refused: b.wav exists
      RunCommand("Button2");
      QCOMPARE(answerer.seen().size(), std::size_t{1});
    }
    auto* undo = Control<QAction>("MenuItemUndo");
    QVERIFY(undo->isVisible());
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QString("&Undo Rename"));
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    // Ctrl+Z on the list; the last renamed file comes back first, so the first listed one is
    // the last to report.
    auto* list = Control<QListView>("ListBox1");
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    list->setFocus();
    DialogAnswerer no_dialog;
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QVERIFY(no_dialog.seen().empty());
    QCOMPARE(ReadTree(tmp.path()), before);
    QString first_renamed;
    for (const QString& path : listed) {
      if (!path.endsWith("b.mp3")) {
        first_renamed = path;
        break;
      }
    }
    QCOMPARE(form_->StatusText(), first_renamed + " renamed OK");
    QVERIFY(undo->isVisible());
    QVERIFY(!undo->isEnabled());  // nothing left to undo
    QCOMPARE(Listed(), listed);
  }

  // Ctrl+Z undoes the last thing the user did: after a run, the run, from whichever control has
  // the focus; after typing in a field, the typing first, then the run. What was typed before the
  // run (a typo put right in the folder field) is never brought back instead.
  void ctrlZTakesTheRunBackFromEveryControl_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("types_after_the_run");
    for (const char* control :
         {"DirectoryEdit1", "EditFileMask", "EditNewExt", "ListBox1", "Button1", "Button2"}) {
      QTest::newRow(control) << QString(control) << false;
    }
    for (const char* field : {"DirectoryEdit1", "EditFileMask", "EditNewExt"}) {
      QTest::newRow(qPrintable(QString(field) + ", typed in after the run"))
          << QString(field) << true;
    }
  }

  void ctrlZTakesTheRunBackFromEveryControl() {
    QFETCH(QString, control);
    QFETCH(bool, types_after_the_run);
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B"});
    const auto before = ReadTree(tmp.path());
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* directory = Control<QLineEdit>("DirectoryEdit1");
    directory->setFocus();
    QTest::keyClicks(directory, QString::fromStdString(tmp.path()) + "v");
    QTest::keyClick(directory, Qt::Key_Backspace);  // the typo put right
    for (const char* field : {"EditFileMask", "EditNewExt"}) {
      auto* edit = Control<QLineEdit>(field);
      const QString text = edit->text();
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, text);  // typed over with the same text: there is typing to undo
    }
    RunCommand("Button1");
    RunCommand("Button2");
    const auto renamed = ReadTree(tmp.path());
    QVERIFY(renamed != before);
    auto* widget = Control<QWidget>(qPrintable(control));
    widget->setFocus();
    const auto* field = qobject_cast<QLineEdit*>(widget);
    const QString text = field ? field->text() : QString();
    DialogAnswerer no_dialog;
    if (types_after_the_run) {
      QTest::keyClicks(widget, "x");
      QCOMPARE(field->text(), text + "x");
      QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(field->text(), text);  // the typing goes first
      QVERIFY(!form_->Busy());
      QCOMPARE(ReadTree(tmp.path()), renamed);
    }
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(form_->Busy() || ReadTree(tmp.path()) == before);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(ReadTree(tmp.path()), before);
    QVERIFY(no_dialog.seen().empty());
    if (field) QCOMPARE(field->text(), text);
    QCOMPARE(QApplication::focusWidget(), widget);
  }

  void undoRenameReportsARefusalAndANewRunReplacesWhatItWouldUndo() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A", "z.ogg=Z"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    RunCommand("Button2");
    quelvar::test::WriteFile(tmp / "a.mp3", "made since");
    DialogAnswerer answerer;
    Control<QAction>("MenuItemUndo")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].title, QApplication::applicationName());
    QCOMPARE(answerer.seen()[0].text, QString::fromStdString(tmp / "a.mp3") +
                                          " rename failed with error : " + FileExistsReason());
    QCOMPARE(ReadTree(tmp.path()),
             (std::map<std::string, std::string>{
                 {"a.mp3", "file:made since"}, {"a.wav", "file:A"}, {"z.ogg", "file:Z"}}));
    // A new run over other files: Undo now takes back only that run.
    Control<QLineEdit>("EditFileMask")->setText("*.ogg");
    RunCommand("Button1");
    RunCommand("Button2");
    Control<QAction>("MenuItemUndo")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(ReadTree(tmp.path()),
             (std::map<std::string, std::string>{
                 {"a.mp3", "file:made since"}, {"a.wav", "file:A"}, {"z.ogg", "file:Z"}}));
    QCOMPARE(answerer.seen().size(), std::size_t{1});
  }

  void aRenameRunThatRenamedNothingLeavesTheLastOneUndoable() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B", "sub/c.mp3=C"});
    const auto before = ReadTree(tmp.path());
    SetDirectory(tmp.path());
    RunCommand("Button1");
    RunCommand("Button2");
    {
      DialogAnswerer answerer;  // the same list again: every file is gone now
      RunCommand("Button2");
      QCOMPARE(answerer.seen().size(), std::size_t{3});
    }
    auto* undo = Control<QAction>("MenuItemUndo");
    QVERIFY(undo->isEnabled());
    DialogAnswerer no_dialog;
    undo->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QVERIFY(no_dialog.seen().empty());
    QCOMPARE(ReadTree(tmp.path()), before);
    QVERIFY(!undo->isEnabled());
  }

  void listSelectsManyCopiesThemInListOrderAndOpensTheirFolder() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B", "sub/c.mp3=C", "sub/d.mp3=D"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    const QStringList listed = Listed();
    QCOMPARE(listed.size(), 4);
    auto* list = Control<QListView>("ListBox1");
    const auto click_row = [&](int row, Qt::KeyboardModifiers modifiers) {
      const QRect rect = list->visualRect(list->model()->index(row, 0));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    };
    // Ctrl+click the fourth row, then the second: the copy keeps the list's order.
    click_row(3, Qt::NoModifier);
    click_row(1, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), listed[1] + "\n" + listed[3]);
    QCOMPARE(QApplication::clipboard()->mimeData()->urls(),
             (QList<QUrl>{QUrl::fromLocalFile(listed[1]), QUrl::fromLocalFile(listed[3])}));
    // Shift+click takes the range; Ctrl+A everything.
    click_row(0, Qt::NoModifier);
    click_row(2, Qt::ShiftModifier);
    QCOMPARE(list->selectionModel()->selectedRows().size(), 3);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list->selectionModel()->selectedRows().size(), 4);
    // The context menu's commands, and Open Containing Folder on the current row.
    QStringList commands;
    for (const QAction* action : list->actions()) commands << action->text();
    QCOMPARE(commands, (QStringList{"&Copy", "Select &All", "&Open Containing Folder"}));
    QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
    click_row(2, Qt::NoModifier);
    list->actions()[2]->trigger();
    QCOMPARE(catcher.opened,
             (QList<QUrl>{QUrl::fromLocalFile(QFileInfo(listed[2]).absolutePath())}));
    // Renaming still takes every entry, whatever is selected.
    RunCommand("Button2");
    QCOMPARE(ReadTree(tmp.path()), (std::map<std::string, std::string>{{"a.wav", "file:A"},
                                                                       {"b.wav", "file:B"},
                                                                       {"sub", "dir"},
                                                                       {"sub/c.wav", "file:C"},
                                                                       {"sub/d.wav", "file:D"}}));
  }

  void commandLineFillsTheFieldsAndAFolderIsSearchedAtOnce() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.ogg", "b.mp3", "sub/c.ogg", "-x/d.ogg"});
    const std::string dir =
        QDir::toNativeSeparators(QString::fromStdString(tmp.path())).toStdString();
    const std::string separator = QDir::toNativeSeparators("/").toStdString();
    // A usage error goes to standard error, never to a message box nobody answers.
    qputenv("QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES", "1");
    const auto start = [](const QStringList& arguments) {
      const auto line = quelvar::app::ParseCommandLine(QStringList{"quelvar"} + arguments);
      const auto* options = std::get_if<quelvar::ui::StartOptions>(&line);
      return options != nullptr ? *options : quelvar::ui::StartOptions{{"(exit)"}, {}, {}};
    };
    const auto directory = [&](const QStringList& arguments) {
      return start(arguments).directory.value_or("(none)");
    };
    // No arguments: nothing changes at the start.
    const quelvar::ui::StartOptions none = start({});
    QVERIFY(!none.directory && !none.mask && !none.new_extension);
    // A folder as a path, a file:// URL, a file in it, or relative to the working directory.
    const QString qdir = QString::fromStdString(dir);
    QCOMPARE(directory({qdir}), dir);
    QCOMPARE(directory({qdir + QDir::separator()}), dir);
    QCOMPARE(directory({QUrl::fromLocalFile(qdir).toString()}), dir);
    QCOMPARE(directory({qdir + QDir::separator() + "b.mp3"}), dir);
    QCOMPARE(directory({qdir + QDir::separator() + "sub" + QDir::separator() + ".."}), dir);
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(qdir));
    const auto back = qScopeGuard([&] { QDir::setCurrent(working); });
    QCOMPARE(directory({"sub"}), dir + separator + "sub");
    QCOMPARE(directory({"--", "-x"}), dir + separator + "-x");  // a folder named like an option
    QCOMPARE(directory({"--mask", "*.ogg", "sub", "sub"}), std::string("(exit)"));  // two DIRs
    QCOMPARE(directory({"--nosuch"}), std::string("(exit)"));

    form_->StartWith(start({"--mask", "*.ogg", "--ext", ".flac", qdir}));
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(Control<QLineEdit>("EditFileMask")->text(), QString("*.ogg"));
    QCOMPARE(Control<QLineEdit>("EditNewExt")->text(), QString(".flac"));
    QCOMPARE(Control<QLineEdit>("DirectoryEdit1")->text(), qdir);
    QCOMPARE(form_->StatusText(), QString("3 files"));
  }

  // Any bytes go through text and back unchanged; valid UTF-8 reads as itself.
  void bytesThatAreNotUtf8SurviveTheirWayThroughText() {
    using quelvar::ui::FromBytesExactly;
    using quelvar::ui::ToBytesExactly;
    const struct {
      std::string bytes;
      bool valid;
    } cases[] = {{"", true},
                 {"plain /x", true},
                 {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5", true},  // é € and a note
                 {"\xff", false},
                 {"a\xe9"
                  "b",
                  false},                      // Latin-1
                 {"\xe2\x82", false},          // cut short
                 {"\xe2\x82x", false},         // cut short, then more
                 {"\xc0\xaf", false},          // overlong "/"
                 {"\xe0\x80\xaf", false},      // overlong "/"
                 {"\xed\xa0\x80", false},      // a surrogate's encoding
                 {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
                 {"\x80\xbf\xfe", false},      // lone continuation bytes
                 {"\xed\xb2\x80", false}};     // the encoding of an escape itself
    for (const auto& c : cases) {
      const QString text = FromBytesExactly(c.bytes);
      QCOMPARE(ToBytesExactly(text), c.bytes);
      if (c.valid) QCOMPARE(text, QString::fromUtf8(c.bytes));
      if (!c.valid) QVERIFY(text != QString::fromUtf8(c.bytes));
    }
  }

#ifndef Q_OS_WIN
  // A folder whose name is not valid UTF-8, as a file manager passes it (its bytes in argv, or
  // percent-encoded in a URL), is searched exactly: the field shows it with a replacement
  // character, and its own files are listed, not those of a folder the text would name.
  void aFolderNameThatIsNotUtf8ReachesTheSearchByteForByte() {
    TempDir tmp;
    const std::string odd = tmp.path() + "/caf\xe9 $x \"q\" \xff";
    const std::string lookalike = tmp.path() + "/caf\uFFFD $x \"q\" \uFFFD";  // what the text reads
    BuildTree(tmp.path(), {});
    QVERIFY(QDir().mkpath(QString::fromStdString(lookalike)));
    BuildTree(odd, {"a.mp3", "b.mp3"});
    qputenv("QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES", "1");
    char program[] = "quelvar";
    std::string odd_argument = odd;
    char* argv[] = {program, odd_argument.data()};
    const QStringList from_argv = quelvar::app::CommandLineArguments(2, argv);
    // The URL's percent-encoding stands for bytes, not for Latin-1 letters.
    const QByteArray encoded = QByteArray::fromStdString(odd).toPercentEncoding("/");
    const QString byte_url = "file://" + QString::fromLatin1(encoded);
    for (const QStringList& arguments : {from_argv, QStringList{"quelvar", byte_url}}) {
      const auto line = quelvar::app::ParseCommandLine(arguments);
      const auto* start = std::get_if<quelvar::ui::StartOptions>(&line);
      QVERIFY(start != nullptr);
      QCOMPARE(start->directory.value_or(""), odd);
      form_->StartWith(*start);
      QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
      QCOMPARE(form_->StatusText(), QString("2 files"));
      QVERIFY(Control<QLineEdit>("DirectoryEdit1")->text().contains(QChar::ReplacementCharacter));
    }
    // Once the text is changed, the field's text is what is searched.
    auto* field = Control<QLineEdit>("DirectoryEdit1");
    field->setText(QString::fromStdString(lookalike + "/"));
    QTest::qWait(QApplication::doubleClickInterval() + 1);  // after the start's own click
    RunCommand("Button1");
    QCOMPARE(form_->StatusText(), QString("0 files"));
  }
#endif

  void anExtensionWithoutItsDotIsFlaggedAndStillAppliedAsTyped() {
    auto* field = Control<QLineEdit>("EditNewExt");
    const auto hint = [field]() -> QString {
      for (const QAction* action : field->actions()) {
        if (action->objectName() == "NewExtensionHint") return action->text();
      }
      return {};
    };
    QCOMPARE(hint(), QString());  // ".wav" at the start
    const struct {
      QString typed;
      QString expected;
    } cases[] = {{"wav", "song.mp3 would become songwav"},
                 {"_old", "song.mp3 would become song_old"},
                 {".flac", ""},
                 {"", ""}};
    for (const auto& c : cases) {
      field->setText(c.typed);
      QCOMPARE(hint(), c.expected);
    }
    TempDir tmp;
    BuildTree(tmp.path(), {"song.mp3=S"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    field->setText("wav");
    RunCommand("Button2");
    QCOMPARE(ReadTree(tmp.path()), (std::map<std::string, std::string>{{"songwav", "file:S"}}));
  }

  // Drags `data` onto the window at the centre of `over` and drops it there, as the platform
  // delivers a drag: to the window, which finds the widget that takes drops. True when taken.
  bool DropOn(QWidget* over, QMimeData* data) {
    const QPointF at = over->mapTo(form_.get(), over->rect().center()) + QPointF(0, 0);
    QWindow* window = form_->windowHandle();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
  }

  void aFolderDroppedAnywhereIsSearchedAndAURLIsRefused() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3", "sub/b.mp3", "sub/c.mp3"});
    const QString dir = QString::fromStdString(tmp.path());
    auto* field = Control<quelvar::ui::DirectoryEdit>("DirectoryEdit1");
    const auto urls = [](const QList<QUrl>& list) {
      auto* data = new QMimeData;
      data->setUrls(list);
      return std::unique_ptr<QMimeData>(data);
    };
    // A folder on the list; then a file (its folder) on a label; then two, the first counting.
    auto folder = urls({QUrl::fromLocalFile(dir)});
    QVERIFY(DropOn(Control<QWidget>("ListBox1"), folder.get()));
    QTRY_COMPARE(form_->StatusText(), QString("3 files"));
    QCOMPARE(field->text(), dir);
    QTest::qWait(QApplication::doubleClickInterval() + 1);
    auto file = urls({QUrl::fromLocalFile(dir + "/sub/b.mp3"), QUrl::fromLocalFile(dir)});
    const QString sub = QDir::toNativeSeparators(dir + "/sub");
    QVERIFY(DropOn(Control<QWidget>("Label3"), file.get()));
    QTRY_COMPARE(form_->StatusText(), QString("2 files"));
    QCOMPARE(field->text(), sub);
    // On a field: the folder, never its URL as text.
    QTest::qWait(QApplication::doubleClickInterval() + 1);
    auto on_field = urls({QUrl::fromLocalFile(dir)});
    QVERIFY(DropOn(Control<QWidget>("EditFileMask"), on_field.get()));
    QTRY_COMPARE(form_->StatusText(), QString("3 files"));
    QCOMPARE(Control<QLineEdit>("EditFileMask")->text(), QString("*.mp3"));
    // A URL that is not a local file: the field's warning sign says so and nothing runs.
    auto remote = urls({QUrl("https://example.org/music/")});
    QVERIFY(DropOn(field, remote.get()));
    QVERIFY(field->Problem() != nullptr);
    QCOMPARE(field->Problem()->text(), QString("Not a local folder"));
    QCOMPARE(field->text(), dir);
    QVERIFY(!form_->Busy());
    // Plain text is not taken at all.
    QMimeData text;
    text.setText(dir);
    QVERIFY(!DropOn(Control<QWidget>("ListBox1"), &text));
  }

  void renameOfAnEmptyListDoesNothing() {
    form_->SetStatusText("before");
    DialogAnswerer answerer;
    RunCommand("Button2");
    QCOMPARE(form_->StatusText(), QString("before"));
    QVERIFY(answerer.seen().empty());
  }

  // Lists a tree in which a.mp3 will be refused (a.wav exists), b.mp3 will be gone, c.mp3 will
  // be renamed, d.mp3 refused and e.mp3 gone, in the order the directory gives them.
  void ListFailingFiles(TempDir& tmp) {
    BuildTree(tmp.path(),
              {"a.mp3=A", "a.wav=old", "b.mp3=B", "c.mp3=C", "d.mp3=D", "d.wav=old", "e.mp3=E"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    QCOMPARE(Listed().size(), 5);
    std::remove((tmp / "b.mp3").c_str());
    std::remove((tmp / "e.mp3").c_str());
  }

  void tickingTheBoxCollectsTheRestIntoOneBoxAtTheEnd() {
    TempDir tmp;
    ListFailingFiles(tmp);
    const QStringList listed = Listed();
    int shown_one_by_one = 0;
    // The keyboard alone: Alt+D ticks the box, Enter goes on.
    bool ticked = false;
    DialogAnswerer answerer([&](QMessageBox* box) {
      QApplication::setActiveWindow(box);
      if (box->checkBox() != nullptr) {
        ++shown_one_by_one;
        QTest::keyClick(box, Qt::Key_D, Qt::AltModifier);
        ticked = QTest::qWaitFor([box] { return box->checkBox()->isChecked(); });
      }
      QTest::keyClick(box, Qt::Key_Return);
    });
    RunCommand("Button2");
    QTRY_COMPARE(answerer.seen().size(), std::size_t{2});
    QCOMPARE(shown_one_by_one, 1);
    QVERIFY(ticked);
    // Each failure's exact text, in list order, after the first one.
    QStringList expected;
    for (const QString& path : listed) {
      const QString name = path.section(QDir::separator(), -1);
      const QString wav = path.chopped(4) + ".wav";
      if (name == "b.mp3" || name == "e.mp3") expected << "File: " + path + " not found";
      if (name == "a.mp3" || name == "d.mp3")
        expected << wav + " rename failed with error : " + FileExistsReason();
    }
    QCOMPARE(answerer.seen()[0].text, expected[0]);
    const SeenDialog& summary = answerer.seen()[1];
    QCOMPARE(summary.title, QApplication::applicationName());
    QCOMPARE(summary.text, QString("3 more files were not renamed."));
    QCOMPARE(summary.details, expected.mid(1).join('\n'));
    QCOMPARE(summary.check_box, QString());
    QCOMPARE(ReadTree(tmp.path()), (std::map<std::string, std::string>{{"a.mp3", "file:A"},
                                                                       {"a.wav", "file:old"},
                                                                       {"c.wav", "file:C"},
                                                                       {"d.mp3", "file:D"},
                                                                       {"d.wav", "file:old"}}));
  }

  void stopRenamingInAFailureBoxEndsTheRunThere() {
    TempDir tmp;
    ListFailingFiles(tmp);
    const QStringList listed = Listed();
    DialogAnswerer answerer([](QMessageBox* box) {
      QApplication::setActiveWindow(box);
      quelvar::test::ButtonNamed(box, "&Stop renaming");  // it is there
      QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    });
    RunCommand("Button2");
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    // Everything up to the first failure is done, nothing after it is touched.
    std::map<std::string, std::string> expected = {{"a.wav", "file:old"}, {"d.wav", "file:old"}};
    bool stopped = false;
    for (const QString& path : listed) {
      const std::string name = path.section(QDir::separator(), -1).toStdString();
      const std::string content(1, char(std::toupper(name[0])));
      const bool fails = name != "c.mp3";
      const bool gone = name == "b.mp3" || name == "e.mp3";
      if (!gone)
        expected[(stopped || fails) ? name : name.substr(0, 1) + ".wav"] = "file:" + content;
      stopped = stopped || fails;
    }
    QCOMPARE(ReadTree(tmp.path()), expected);
  }

  void everyRowShowsItsOutcomeAndTheStatusBarSumsTheRunUp() {
    TempDir tmp;
    ListFailingFiles(tmp);
    const QStringList listed = Listed();
    auto* model = Control<QListView>("ListBox1")->model();
    auto* summary = Control<QLabel>("RunSummary");
    QVERIFY(!summary->isVisible());
    for (int row = 0; row < 5; ++row) {
      QVERIFY(model->index(row, 0).data(Qt::DecorationRole).isNull());
    }
    {
      DialogAnswerer answerer;
      RunCommand("Button2");
      QCOMPARE(answerer.seen().size(), std::size_t{4});
    }
    QVERIFY(summary->isVisible());
    QCOMPARE(summary->text(), QString::fromUtf8("1 renamed \u00b7 2 refused \u00b7 2 not found"));
    const QString stopped_text = form_->StatusText();
    for (int row = 0; row < 5; ++row) {
      const QModelIndex index = model->index(row, 0);
      const QString& path = listed[row];
      const QString name = path.section(QDir::separator(), -1);
      const QString wav = path.chopped(4) + ".wav";
      QString expected;
      if (name == "c.mp3") expected = wav + " renamed OK";
      if (name == "b.mp3" || name == "e.mp3") expected = "File: " + path + " not found";
      if (name == "a.mp3" || name == "d.mp3")
        expected = wav + " rename failed with error : " + FileExistsReason();
      QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), expected);
      QVERIFY(!index.data(Qt::DecorationRole).value<QIcon>().isNull());
      QCOMPARE(index.data().toString(), path);  // the row's text stays the old path
      QTextDocument tip;
      tip.setHtml(index.data(Qt::ToolTipRole).toString());
      QCOMPARE(tip.toPlainText().replace(QChar::LineSeparator, '\n'), path + "\n" + expected);
    }
    // The three kinds look different.
    const auto icon_key = [&](const char* name) {
      for (int row = 0; row < 5; ++row) {
        if (listed[row].endsWith(name)) {
          return model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
        }
      }
      return qint64{-1};
    };
    QVERIFY(icon_key("a.mp3") != icon_key("b.mp3"));
    QVERIFY(icon_key("b.mp3") != icon_key("c.mp3"));
    QCOMPARE(icon_key("a.mp3"), icon_key("d.mp3"));
    QCOMPARE(form_->StatusText(), stopped_text);  // the left-hand text is the last report's

    // Undo marks the row it renamed back; the rows it had nothing to do with keep what the run
    // said of them, since Rename refused or did not find them and they are as they were.
    QStringList before_undo;
    for (int row = 0; row < 5; ++row) {
      before_undo << model->index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
    }
    DialogAnswerer no_dialog;
    Control<QAction>("MenuItemUndo")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    QCOMPARE(summary->text(), QString::fromUtf8("1 renamed \u00b7 0 refused \u00b7 0 not found"));
    for (int row = 0; row < 5; ++row) {
      const QModelIndex index = model->index(row, 0);
      const bool renamed_back = listed[row].endsWith("c.mp3");
      QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(),
               renamed_back ? listed[row] + " renamed OK" : before_undo[row]);
      QVERIFY(!index.data(Qt::DecorationRole).isNull());
    }
    // A new search clears both.
    RunCommand("Button1");
    QVERIFY(!summary->isVisible());
    QVERIFY(model->index(0, 0).data(Qt::DecorationRole).isNull());
  }

  // Undo marks a row only by a report about that row, on the list the reports are about: two
  // rows that get one new name, a mask that lists one name twice over, a file made under an
  // old name since, a later search.
  void undoMarksOnlyTheRowsItsReportsName_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("made_before_undo");    // a file made under an old name meanwhile
    QTest::addColumn<QString>("search_before_undo");  // the mask of a search between the two
    QTest::newRow("shared new name")
        << QStringList{"05 - Track.mp3=lower", "05 - Track.MP3=upper"} << "*.mp3"
        << ""
        << "";
    QTest::newRow("mask x.* over x.mp3 and x.ogg") << QStringList{"x.mp3=M", "x.ogg=O"} << "x.*"
                                                   << ""
                                                   << "";
    QTest::newRow("a file made under an old name") << QStringList{"a.mp3=A", "b.mp3=B"} << "*.mp3"
                                                   << "b.mp3"
                                                   << "";
    QTest::newRow("a later search of *.wav") << QStringList{"a.mp3=A", "b.mp3=B"} << "*.mp3"
                                             << ""
                                             << "*.wav";
  }

  void undoMarksOnlyTheRowsItsReportsName() {
    QFETCH(QStringList, files);
    QFETCH(QString, mask);
    QFETCH(QString, made_before_undo);
    QFETCH(QString, search_before_undo);
#ifdef Q_OS_WIN
    if (QByteArray(QTest::currentDataTag()) == "shared new name") {
      QSKIP("Windows holds no two names that differ only in letter case");
    }
#endif
    TempDir tmp;
    std::vector<std::string> items;
    for (const QString& file : files) items.push_back(file.toStdString());
    BuildTree(tmp.path(), items);
    SetDirectory(tmp.path());
    Control<QLineEdit>("EditFileMask")->setText(mask);
    RunCommand("Button1");
    const QStringList listed = Listed();
    QCOMPARE(listed.size(), files.size());
    auto* model = Control<QListView>("ListBox1")->model();
    const auto description = [&](int row) {
      return model->index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
    };
    QStringList after_rename;
    {
      DialogAnswerer answerer;  // a refusal, where there is one
      RunCommand("Button2");
    }
    int renamed = 0;
    for (int row = 0; row < listed.size(); ++row) {
      after_rename << description(row);
      renamed += after_rename[row].endsWith(" renamed OK") ? 1 : 0;
    }
    QVERIFY(renamed >= 1);
    if (!made_before_undo.isEmpty()) {
      quelvar::test::WriteFile(tmp / made_before_undo.toStdString(), "made since");
    }
    if (!search_before_undo.isEmpty()) {
      Control<QLineEdit>("EditFileMask")->setText(search_before_undo);
      RunCommand("Button1");
    }
    const QStringList listed_at_undo = Listed();
    {
      DialogAnswerer answerer;  // the file made meanwhile keeps its name
      Control<QAction>("MenuItemUndo")->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(!form_->Busy(), 30000);
    }
    for (int row = 0; row < listed_at_undo.size(); ++row) {
      const QString& path = listed_at_undo[row];
      QString expected;
      if (search_before_undo.isEmpty()) {
        const bool was_renamed = after_rename[row].endsWith(" renamed OK");
        const bool blocked =
            !made_before_undo.isEmpty() && path.endsWith(QDir::separator() + made_before_undo);
        expected = !was_renamed ? after_rename[row]
                   : blocked    ? path + " rename failed with error : " + FileExistsReason()
                                : path + " renamed OK";
      }
      QCOMPARE(description(row), expected);
      QCOMPARE(model->index(row, 0).data(Qt::DecorationRole).isNull(), expected.isEmpty());
    }
  }

  void aStoppedRunSaysHowFarItGot() {
    TempDir tmp;
    ListFailingFiles(tmp);
    DialogAnswerer answerer([](QMessageBox* box) {
      QApplication::setActiveWindow(box);
      QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);  // Stop renaming at the first failure
    });
    RunCommand("Button2");
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    const QStringList listed = Listed();
    int handled = 0;
    while (handled < 5 && listed[handled].endsWith("c.mp3")) ++handled;
    ++handled;  // the first failure ends the run
    QCOMPARE(Control<QLabel>("RunSummary")->text(), QString("Stopped after %1 of 5").arg(handled));
    auto* model = Control<QListView>("ListBox1")->model();
    for (int row = handled; row < 5; ++row) {
      QVERIFY(model->index(row, 0).data(Qt::DecorationRole).isNull());
    }
  }

  static QString ShownToolTipText(QWidget* widget) {
    QTextDocument tip;
    tip.setHtml(widget->toolTip());
    return tip.toPlainText();
  }

  // The rows' verdicts once the check has finished, as `WouldBeRefused` says.
  void WaitForTheCheck(const QString& expected) {
    auto* label = Control<QLabel>("WouldBeRefused");
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible() && label->text() == expected, 30000);
  }

  void showNewNamesMarksWhatRenameWouldRefuseAndChecksAgain() {
    TempDir tmp;
    ListFailingFiles(tmp);  // a.wav and d.wav exist; b.mp3 and e.mp3 are gone
    const QStringList listed = Listed();
    auto* list = Control<QListView>("ListBox1");
    auto* model = list->model();
    auto* label = Control<QLabel>("WouldBeRefused");
    const auto row_of = [&](const char* name) {
      for (int row = 0; row < 5; ++row) {
        if (listed[row].endsWith(QDir::separator() + QString(name))) return model->index(row, 0);
      }
      return QModelIndex();
    };
    QVERIFY(row_of("a.mp3").data(quelvar::ui::PathListModel::NewNameRole).isNull());
    QVERIFY(!label->isVisible());
    const QSize size_at_start = form_->size();

    Control<QAction>("MenuItemShowNewNames")->trigger();
    WaitForTheCheck(QString::fromUtf8("2 not found \u00b7 2 would be refused"));
    const std::map<std::string, QString> reasons = {
        {"a.mp3", "Rename would refuse it: an entry of that name already exists"},
        {"b.mp3", "Rename would not find it: the file is gone"},
        {"c.mp3", ""},
        {"d.mp3", "Rename would refuse it: an entry of that name already exists"},
        {"e.mp3", "Rename would not find it: the file is gone"}};
    for (const auto& [name, reason] : reasons) {
      const QModelIndex index = row_of(name.c_str());
      const QString new_name = QString::fromStdString(name).chopped(4) + ".wav";
      QCOMPARE(index.data(quelvar::ui::PathListModel::NewNameRole).toString(), new_name);
      QCOMPARE(index.data().toString(), listed[index.row()]);  // the text stays the path
      const QString expected = "New name: " + new_name + (reason.isEmpty() ? "" : "\n" + reason);
      QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), expected);
      QTextDocument tip;
      tip.setHtml(index.data(Qt::ToolTipRole).toString());
      QCOMPARE(tip.toPlainText().replace(QChar::LineSeparator, '\n'),
               listed[index.row()] + "\n" + expected);
      QCOMPARE(index.data(Qt::DecorationRole).value<QIcon>().isNull(), reason.isEmpty());
    }
    // Each row paints its new name after its path.
    const QStringList painted = quelvar::test::PaintedTexts(list->viewport());
    QVERIFY2(painted.contains(QString::fromUtf8("  \u2192 c.wav")), qPrintable(painted.join('|')));

    // A delimiter in the new extension: every file that is still there would be refused for it.
    Control<QLineEdit>("EditNewExt")->setText("x/y");
    WaitForTheCheck(QString::fromUtf8("2 not found \u00b7 3 would be refused"));
    QCOMPARE(row_of("c.mp3").data(quelvar::ui::PathListModel::NewNameRole).toString(),
             QString("cx/y"));
    QVERIFY(row_of("c.mp3")
                .data(Qt::AccessibleDescriptionRole)
                .toString()
                .endsWith("the new extension holds a path delimiter"));

    // After a run, the rows are checked again, and the count says what Rename would do now: a
    // row the run renamed is not found under its old name.
    Control<QLineEdit>("EditNewExt")->setText(".ogg");
    WaitForTheCheck(QString::fromUtf8("2 not found \u00b7 0 would be refused"));
    {
      DialogAnswerer answerer;
      RunCommand("Button2");
      QCOMPARE(answerer.seen().size(), std::size_t{2});
    }
    WaitForTheCheck(QString::fromUtf8("5 not found \u00b7 0 would be refused"));
    // The status text, the run's summary and the count share the status bar: the window keeps
    // its size, and each shows whole or shortened, with the whole text in its tool tip.
    QTest::qWait(50);
    QCOMPARE(form_->size(), size_at_start);
    QCOMPARE(ShownToolTipText(label), label->text());
    QCOMPARE(label->accessibleDescription(), label->text());
    auto* summary = Control<QLabel>("RunSummary");
    QCOMPARE(ShownToolTipText(summary), summary->text());
    QCOMPARE(summary->accessibleDescription(), summary->text());
    QVERIFY(row_of("a.mp3").data(Qt::AccessibleDescriptionRole).toString().endsWith("renamed OK"));
    QCOMPARE(row_of("b.mp3").data(Qt::AccessibleDescriptionRole).toString(),
             "File: " + listed[row_of("b.mp3").row()] +
                 " not found\nNew name: b.ogg\nRename would not find it: the file is gone");

    // Off again: no new names, no marks, no count.
    Control<QAction>("MenuItemShowNewNames")->trigger();
    QVERIFY(!label->isVisible());
    QVERIFY(row_of("c.mp3").data(quelvar::ui::PathListModel::NewNameRole).isNull());
    QCOMPARE(row_of("b.mp3").data(Qt::AccessibleDescriptionRole).toString(),
             "File: " + listed[row_of("b.mp3").row()] + " not found");
  }

  // The count with the new names shown says what pressing Rename now would do, and Rename does
  // it: before the first run, after it, and after the second.
  void theCountSaysWhatRenameWouldDoAndRenameDoesIt() {
#ifdef Q_OS_WIN
    QSKIP("Windows holds no two names that differ only in letter case, which this tree has");
#endif
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A", "a.wav=old", "b.mp3=B", "c.mp3=C", "05 - Track.mp3=lower",
                           "05 - Track.MP3=upper"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    QCOMPARE(Listed().size(), 5);
    Control<QAction>("MenuItemShowNewNames")->trigger();
    auto* summary = Control<QLabel>("RunSummary");
    const QString dot = QString::fromUtf8(" \u00b7 ");
    const struct {
      QString count;    // before the run
      QString summary;  // after it
    } runs[] = {{"2 would be refused", "3 renamed" + dot + "2 refused" + dot + "0 not found"},
                {"3 not found" + dot + "2 would be refused",
                 "0 renamed" + dot + "2 refused" + dot + "3 not found"},
                {"3 not found" + dot + "2 would be refused",
                 "0 renamed" + dot + "2 refused" + dot + "3 not found"}};
    for (const auto& run : runs) {
      WaitForTheCheck(run.count);
      DialogAnswerer answerer;
      RunCommand("Button2");
      QCOMPARE(summary->text(), run.summary);
    }
  }

  void twoQuickClicksOnRenameStartOneRun() {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    DialogAnswerer answerer;
    QTest::qWait(QApplication::doubleClickInterval() + 1);
    QTest::mouseDClick(Control<QPushButton>("Button2"), Qt::LeftButton);
    QTRY_VERIFY(!form_->Busy());
    QTest::mouseClick(Control<QPushButton>("Button2"), Qt::LeftButton);  // still within it
    QTRY_VERIFY(!form_->Busy());
    QTest::qWait(50);
    QVERIFY(answerer.seen().empty());  // a second run would report both files not found
    QCOMPARE(ReadTree(tmp.path()),
             (std::map<std::string, std::string>{{"a.wav", "file:A"}, {"b.wav", "file:B"}}));
  }

  void namesThatAreNotUtf8AreShownReplacedAndRenamedByTheirBytes() {
#ifdef Q_OS_WIN
    QSKIP("Windows names are UTF-16: none holds bytes that are not UTF-8");
#endif
    TempDir tmp;
    BuildTree(tmp.path(), {"caf\xe9.mp3=C"});
    SetDirectory(tmp.path());
    RunCommand("Button1");
    QCOMPARE(Listed(), QStringList{QString::fromStdString(tmp.path()) + "/caf\uFFFD.mp3"});
    QCOMPARE(form_->ListedPaths().PathAt(0), tmp / "caf\xe9.mp3");
    DialogAnswerer answerer;
    RunCommand("Button2");
    QVERIFY(answerer.seen().empty());
    QCOMPARE(ReadTree(tmp.path()), (std::map<std::string, std::string>{{"caf\xe9.wav", "file:C"}}));
  }

  void aboutShowsTheDeveloperInAPlainMessageBox() {
    form_->SetStatusText("unchanged");
    DialogAnswerer answerer;
    Control<QAction>("MenuItem4")->trigger();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].text, QString("Developed by Torvance."));
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(answerer.seen()[0].title, QApplication::applicationName());
    QCOMPARE(form_->StatusText(), QString("unchanged"));
  }

  void exitAndTheCloseBoxCloseTheWindow() {
    Control<QAction>("MenuItem2")->trigger();
    QVERIFY(!form_->isVisible());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(form_->close());
    QVERIFY(!form_->isVisible());
  }

  void statusTextSurvivesHoveringTheMenu() {
    form_->SetStatusText("12 files");
    QTRY_COMPARE(StatusBarLabelText(), QString("12 files"));
    auto* menu = Control<QMenu>("MenuItem1");
    menu->popup(form_->mapToGlobal(QPoint(0, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseMove(menu, menu->actionGeometry(Control<QAction>("MenuItem2")).center());
    QTRY_COMPARE(menu->activeAction(), Control<QAction>("MenuItem2"));
    QCOMPARE(form_->StatusText(), QString("12 files"));
    QCOMPARE(StatusBarLabelText(), QString("12 files"));
    QVERIFY(form_->findChild<QLabel*>("StatusText")->isVisible());
    menu->close();
    QCOMPARE(form_->StatusText(), QString("12 files"));
  }

  void folderBrowserStartsAtTheFieldAndWritesTheChoice() {
    TempDir tmp;
    BuildTree(tmp.path(), {"Music/", "Other/"});
    auto* edit = qobject_cast<quelvar::ui::DirectoryEdit*>(Control<QLineEdit>("DirectoryEdit1"));
    QVERIFY(edit != nullptr);
    auto click_browse = [&] { QTest::mouseClick(edit->BrowseButton(), Qt::LeftButton); };

    edit->setText(QString::fromStdString(tmp / "Music/"));
    QCOMPARE(edit->StartFolder(), QString::fromStdString(tmp / "Music"));
    const QString started = WithFolderBrowser(click_browse, [&](QFileDialog* dialog) {
      QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));
      QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
      dialog->setDirectory(QString::fromStdString(tmp / "Other"));
      static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(started, QString::fromStdString(tmp / "Music"));
    QCOMPARE(edit->text(), QString::fromStdString(tmp / "Other"));

    // A root keeps its delimiter: "C:" would be drive C's current directory.
    const QString root = QDir::toNativeSeparators(QDir::rootPath());
    edit->setText(root);
    QCOMPARE(edit->StartFolder(), root);
    WithFolderBrowser(click_browse,
                      [](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    QCOMPARE(edit->text(), root);

    WithFolderBrowser(click_browse, [&](QFileDialog* dialog) {
      dialog->setDirectory(QString::fromStdString(tmp / "Music"));
      dialog->reject();
    });
    QCOMPARE(edit->text(), root);  // Cancel keeps the text
  }

  void failureInAHandlerIsReportedAndOkGoesOn() {
    auto* failing = new QPushButton("fail", Control<QWidget>("ClientArea"));
    QObject::connect(failing, &QPushButton::clicked, [] {
      quelvar::ui::RunHandler([] { throw std::runtime_error("disk on fire"); });
    });
    failing->show();
    DialogAnswerer answerer(QMessageBox::Ok);
    QTest::mouseClick(failing, Qt::LeftButton);
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    const SeenDialog& seen = answerer.seen()[0];
    QCOMPARE(seen.title, QApplication::applicationName());
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, quelvar::ui::FailureText("disk on fire"));
    QVERIFY(seen.text.startsWith("disk on fire.\n"));
    QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(form_->isVisible());  // back in the event loop with the window open
  }

  void failureEscapingEventDeliveryIsReportedByTheApplicationObject() {
    FailingReceiver receiver;
    DialogAnswerer answerer(QMessageBox::Ok);
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QTRY_COMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].text, quelvar::ui::FailureText("receiver failed"));
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen()[0].title, QApplication::applicationName());
  }

  void abortInAHandlerStaysSilent() {
    auto* aborting = new QPushButton("abort", Control<QWidget>("ClientArea"));
    QObject::connect(aborting, &QPushButton::clicked,
                     [] { quelvar::ui::RunHandler([] { throw quelvar::ui::Abort(); }); });
    aborting->show();
    DialogAnswerer answerer;
    QTest::mouseClick(aborting, Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(answerer.seen().empty());
  }

  void failureMessageGetsOneFullStop() {
    QVERIFY(quelvar::ui::FailureText("No room").startsWith("No room.\n\n"));
    QVERIFY(quelvar::ui::FailureText("No room.").startsWith("No room.\n\n"));
  }

  void cancelEscapeAndCloseBoxEndTheProgramWithExitCodeZero_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("origin");
    QTest::newRow("Cancel, command handler") << "cancel"
                                             << "handler";
    QTest::newRow("Esc, command handler") << "escape"
                                          << "handler";
    QTest::newRow("close box, command handler") << "close"
                                                << "handler";
    QTest::newRow("Cancel, event delivery") << "cancel"
                                            << "event";
  }

  void cancelEscapeAndCloseBoxEndTheProgramWithExitCodeZero() {
    QFETCH(QString, answer);
    QFETCH(QString, origin);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--failure-child", answer, origin});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray out = child.readAllStandardOutput();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(out.contains("dialog shown"), out.constData());
    QVERIFY2(!out.contains("event loop went on"), out.constData());
  }
};

// Child mode: a handler fails, the failure dialog is answered as told, and the program must end
// at once with exit code 0 instead of going on.
int RunFailureChild(int argc, char** argv, const QString& answer, const QString& origin) {
  quelvar::app::Application application(argc, argv);
  QPushButton failing("fail");
  QObject::connect(&failing, &QPushButton::clicked,
                   [] { quelvar::ui::RunHandler([] { throw std::runtime_error("boom"); }); });
  failing.show();
  FailingReceiver receiver;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    poll.stop();  // answered once: a box that is closing may still look visible for a moment
    std::printf("dialog shown\n");
    std::fflush(stdout);
    if (answer == "cancel") box->button(QMessageBox::Cancel)->click();
    if (answer == "escape") QTest::keyClick(box, Qt::Key_Escape);
    if (answer == "close") box->close();
  });
  poll.start(5);
  QTimer::singleShot(0, [&] {
    if (origin == "handler") failing.click();
    if (origin == "event") QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  });
  QTimer::singleShot(2000, [&] {
    std::printf("event loop went on\n");
    std::fflush(stdout);
    application.exit(3);
  });
  return application.exec();
}

int main(int argc, char** argv) {
  if (argc == 4 && QByteArray(argv[1]) == "--failure-child") {
    return RunFailureChild(argc, argv, QString::fromLatin1(argv[2]), QString::fromLatin1(argv[3]));
  }
#ifdef Q_OS_WIN
  // The tests answer Qt's own folder dialog; the native one is tried by the end-to-end run.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
#endif
  quelvar::app::Application application(argc, argv);
  application.setApplicationName("quelvar");
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
