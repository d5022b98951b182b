#include "ui/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <limits>
#include <memory>

#include "core/find_files.h"
#include "ui/alt_underline.h"
#include "ui/bytes.h"
#include "ui/counts_label.h"
#include "ui/extension_hint.h"
#include "ui/failure_dialog.h"
#include "ui/folder_drop.h"
#include "ui/list_box_actions.h"
#include "ui/path_delegate.h"
#include "ui/path_list_model.h"
#include "ui/plain_text.h"
#include "ui/report_dialogs.h"
#include "ui/row_outcomes.h"
#include "ui/run_undo_key.h"
#include "ui/status_label.h"
#include "ui/texts.h"
#include "ui/window_keys.h"
#include "ui/window_placement.h"

namespace quelvar::ui {
namespace {

constexpr QPoint kWindowPosition(236, 124);
constexpr QSize kClientSize(527, 426);  // the window below its menu bar
constexpr int kMenuBarHeight = 20;
constexpr int kProgressBarWidth = 150;

// Face "Times New Roman" at a character height of 13 pixels; Debian's fonts-liberation provides
// a face with the same metrics where the original is missing.
QFont LabelFont(bool caption) {
  QFont font("Times New Roman");
  font.setPixelSize(13);
  font.setBold(caption);
  font.setItalic(caption);
  return font;
}

}  // namespace

// One Find files run: its inputs, read when it starts, and its result.
struct TForm1::FindRun {
  std::string mask;
  std::string directory;
  QString status_before;  // kept when the walk fails
  core::FindResult result;
};

// One Rename run, or one Undo Rename run. The worker alone touches it until the run has ended.
struct TForm1::RenameRun {
  // For Rename: what it renames, and afterwards what it renamed. For Undo: what is left to
  // undo, taken from the window for the run and given back at its end.
  core::RenameRecord record;
  bool is_undo = false;
  std::string new_extension;  // Rename's; for Undo, that of the run it takes back
  std::uint64_t list = 0;     // the list the run's entries are rows of
  std::size_t total = 0;
  std::size_t reported = 0;  // files reported so far
  OutcomeCollector outcomes = OutcomeCollector::ForRename(0, {});
  bool hide_failures = false;
  std::vector<std::string> hidden_failures;  // reported together when the run ends
};

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      paths_(new PathListModel(this)),
      status_label_(new StatusLabel(this)),
      progress_bar_(new QProgressBar(this)),
      unreadable_label_(new StatusLabel(this, StatusLabel::Width::kAsksForItsText)),
      run_summary_(new CountsLabel(this)),
      would_be_refused_(new CountsLabel(this)),
      stop_shortcut_(new QShortcut(QKeySequence(Qt::Key_Escape), this)) {
  setupUi(this);
  move(kWindowPosition);
  FitMenuBarToFont();
  SetUpListBox();
  ApplyLabelFonts();
  SetUpStatusBar();
  stop_shortcut_->setEnabled(false);  // Esc stops a run; otherwise it does nothing
  connect(stop_shortcut_, &QShortcut::activated, &command_, &BackgroundCommand::RequestStop);
  const auto guarded = [this](void (TForm1::*handler)()) {
    return [this, handler] { RunHandler([&] { (this->*handler)(); }); };
  };
  connect(Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
  connect(Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
  connect(MenuItemUndo, &QAction::triggered, this, guarded(&TForm1::MenuItemUndoClick));
  connect(MenuItem2, &QAction::triggered, this, guarded(&TForm1::MenuItem2Click));
  connect(MenuItem4, &QAction::triggered, this, guarded(&TForm1::MenuItem4Click));
#if QT_CONFIG(sessionmanager)
  // A logout gives no time for questions: the run stops after the file under way.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::StopForSessionEnd);
#endif
  SetUpKeyboard();
  SetUpDrops();
  SetUpNewNames();
  ShowHintForExtensionWithoutDot(EditNewExt);
}

void TForm1::SetUpNewNames() {
  paths_->SetNewExtension(ToBytes(EditNewExt->text()));
  connect(EditNewExt, &QLineEdit::textChanged, this,
          [this](const QString& text) { paths_->SetNewExtension(ToBytes(text)); });
  connect(MenuItemShowNewNames, &QAction::toggled, paths_, &PathListModel::ShowNewNames);
  connect(paths_, &PathListModel::CheckChanged, this, &TForm1::ShowCheck);
}

void TForm1::ShowCheck() {
  const PathListModel::CheckState check = paths_->Check();
  if (check.finished && check.failure.empty()) {
    ShowCheckCount(*would_be_refused_, check.would_not_be_found, check.would_be_refused);
    would_be_refused_->show();
    return;
  }
  QString text;
  if (check.running) {
    text = tr("Checking new names… %1 of %2").arg(check.checked).arg(paths_->rowCount());
  } else if (check.finished) {
    text = tr("The check of the new names stopped: %1").arg(FromBytes(check.failure));
  }
  would_be_refused_->Show(text, {}, {});
  would_be_refused_->setVisible(!text.isEmpty());
}

void TForm1::StartWith(const StartOptions& start) {
  if (start.mask) EditFileMask->setText(*start.mask);
  if (start.new_extension) EditNewExt->setText(*start.new_extension);
  if (start.directory) {
    DirectoryEdit1->SetDirectory(*start.directory);
    Button1->click();
  }
}

void TForm1::SetUpDrops() {
  setAcceptDrops(true);
  for (QLineEdit* field : {static_cast<QLineEdit*>(DirectoryEdit1), EditFileMask, EditNewExt}) {
    field->setAcceptDrops(false);  // a dropped folder is no text to insert
  }
}

void TForm1::SetUpKeyboard() {
  AddWindowKeys(this,
                {.directory = DirectoryEdit1,
                 .mask = EditFileMask,
                 .new_extension = EditNewExt,
                 .find = Button1,
                 .rename = Button2},
                [this] { return !command_.IsRunning(); });
  UnderlineWhileAltHeld(this, {{Label1, 'S'}, {Label2, 'M'}, {Label6, 'N'}, {Button2, 'R'}});
  PassUndoKeyWhenNothingTyped({DirectoryEdit1, EditFileMask, EditNewExt});
}

TForm1::~TForm1() = default;

void TForm1::FitMenuBarToFont() {
  // The bar is laid out 20 pixels high. A taller menu font (a larger text size on Windows, wine's
  // fonts) would fold File and Help away behind a chevron at that height, so the bar takes the
  // height its font needs and the window grows by as much: the client area keeps its layout.
  const int height = std::max(kMenuBarHeight, MainMenu1->sizeHint().height());
  MainMenu1->setFixedHeight(height);
  resize(kClientSize.width(), kClientSize.height() + height);
}

void TForm1::SetUpListBox() {
  ListBox1->setModel(paths_);
  ListBox1->setItemDelegate(new PathDelegate(ListBox1));
  AddListBoxActions(ListBox1, paths_);
  // A row's outcome icon is as tall as its text, so the rows keep their height.
  const int text_height = ListBox1->fontMetrics().height();
  ListBox1->setIconSize(QSize(text_height, text_height));
  // The keyboard focus starts on the list, and the styles here draw no focus mark on a list box:
  // its border takes the highlight colour while it has the focus.
  ListBox1->setStyleSheet(
      "QListView { border: 1px solid palette(mid); }"
      "QListView:focus { border: 1px solid palette(highlight); }");
}

void TForm1::SetUpStatusBar() {
  // A permanent widget keeps its text while menus show their status tips, which showMessage
  // texts would not.
  status_label_->setObjectName("StatusText");
  StatusBar1->addPermanentWidget(status_label_, 1);
  progress_bar_->setObjectName("Progress");
  progress_bar_->setFixedWidth(kProgressBarWidth);
  progress_bar_->setFormat(tr("%v of %m"));
  progress_bar_->hide();
  StatusBar1->addPermanentWidget(progress_bar_);
  run_summary_->setObjectName("RunSummary");
  run_summary_->hide();
  StatusBar1->addPermanentWidget(run_summary_);
  would_be_refused_->setObjectName("WouldBeRefused");
  would_be_refused_->setContentsMargins(8, 0, 0, 0);  // apart from the run's summary beside it
  would_be_refused_->hide();
  StatusBar1->addPermanentWidget(would_be_refused_);
  unreadable_label_->setObjectName("UnreadableFolders");
  unreadable_label_->hide();
  StatusBar1->addPermanentWidget(unreadable_label_);
}

void TForm1::ShowUnreadable(const std::vector<core::UnreadableDirectory>& unreadable) {
  // A search skips the folders it cannot read, but never in silence: their number stands beside
  // the count, the folders and reasons in the tool tip (the first ones; a tip has to fit a screen).
  constexpr std::size_t kMostInToolTip = 25;
  unreadable_label_->setVisible(!unreadable.empty());
  if (unreadable.empty()) return;
  const int count = ClampToInt(unreadable.size());
  unreadable_label_->setText(count == 1 ? tr("1 folder could not be read")
                                        : tr("%n folders could not be read", nullptr, count));
  // A path too long to open can run to thousands of characters, more than a tip can show: such a
  // path keeps its start and its end, the folder's own name.
  constexpr int kLongestPathInToolTip = 160;
  QStringList lines;
  for (std::size_t i = 0; i < unreadable.size() && i < kMostInToolTip; ++i) {
    QString path = FromBytes(unreadable[i].path);
    if (path.size() > kLongestPathInToolTip) {
      path = path.left(kLongestPathInToolTip / 2) + QChar(0x2026) +
             path.right(kLongestPathInToolTip / 2);
    }
    lines << path + ": " + ReasonText(unreadable[i].error);
  }
  if (unreadable.size() > kMostInToolTip) {
    lines << tr("and %n more", nullptr, ClampToInt(unreadable.size() - kMostInToolTip));
  }
  unreadable_label_->setToolTip(PlainToolTip(lines.join('\n')));
}

void TForm1::SetStatusText(const QString& text) {
  if (text == status_text_) return;
  status_text_ = text;
  // The label takes the text when the event loop next runs, however often it was set meanwhile.
  if (status_pending_) return;
  status_pending_ = true;
  QMetaObject::invokeMethod(this, &TForm1::ShowStatusText, Qt::QueuedConnection);
}

void TForm1::ShowProgress(std::optional<std::size_t> count, std::optional<std::string> text) {
  if (text) SetStatusText(FromBytes(*text));
  if (count) {
    if (running_ == Running::kFindFiles) {
      SetStatusText(SearchingText(*count));
    } else {
      progress_bar_->setValue(ClampToInt(*count));
      if (close_question_) close_question_->setText(CloseQuestionText());
    }
  }
}

void TForm1::ShowStatusText() {
  status_pending_ = false;
  status_label_->setText(status_text_);
  status_label_->setToolTip(PlainToolTip(status_text_));
}

void TForm1::ApplyLabelFonts() {
  for (QLabel* caption : {Label1, Label2, Label6}) caption->setFont(LabelFont(true));
  for (QLabel* help : {Label3, Label4, Label5, Label7}) help->setFont(LabelFont(false));
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7}) {
    label->adjustSize();  // labels size themselves to their text
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) QTimer::singleShot(0, this, &TForm1::KeepOnScreen);
}

bool TForm1::event(QEvent* event) {
  // The frame (title bar, borders) is known once the window manager has framed the window, which
  // it has done by the time it first activates it; later moves are the user's own.
  if (event->type() == QEvent::WindowActivate && !placed_in_frame_) {
    placed_in_frame_ = true;
    QTimer::singleShot(0, this, &TForm1::KeepOnScreen);
  }
  return QMainWindow::event(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
  if (!command_.IsRunning() && FolderFromDrop(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<DroppedFolder> dropped = FolderFromDrop(event->mimeData());
  if (command_.IsRunning() || !dropped) return;
  event->acceptProposedAction();
  if (!dropped->problem.isEmpty()) {
    DirectoryEdit1->ShowProblem(dropped->problem);
    return;
  }
  DirectoryEdit1->SetDirectory(dropped->folder);
  QTimer::singleShot(0, Button1, &QPushButton::click);  // after the drag has ended
}

void TForm1::KeepOnScreen() {
  const QRect frame = frameGeometry();
  const QPoint fitted = FitOnScreen(frame, screen()->availableGeometry());
  if (fitted != frame.topLeft()) move(fitted);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!command_.IsRunning()) {
    QMainWindow::closeEvent(event);
    return;
  }
  event->ignore();
  // A search loses nothing by stopping, and a session that ends has no one to answer.
  if (running_ == Running::kFindFiles || session_ending_) {
    StopAndClose();
  } else if (close_question_) {
    close_question_->activateWindow();
  } else {
    AskBeforeClosing();
  }
}

void TForm1::AskBeforeClosing() {
  close_question_ = MakeCloseQuestion(this, CloseQuestionText());
  connect(close_question_, &QMessageBox::finished, this, [this] {
    const bool stop =
        close_question_->buttonRole(close_question_->clickedButton()) == QMessageBox::AcceptRole;
    close_question_ = nullptr;
    if (stop) StopAndClose();
  });
  close_question_->show();
}

QString TForm1::CloseQuestionText() const {
  return RunningWhileClosingText(running_undo_,
                                 static_cast<std::size_t>(std::max(0, progress_bar_->value())),
                                 static_cast<std::size_t>(std::max(0, progress_bar_->maximum())));
}

void TForm1::StopAndClose() {
  if (!command_.IsRunning()) {
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  close_when_done_ = true;  // after the file under way
  command_.RequestStop();
}

void TForm1::StopForSessionEnd() {
  session_ending_ = true;
  if (close_question_) close_question_->close();  // no one is there to answer it
  if (command_.IsRunning()) StopAndClose();
}

void TForm1::ShowRunning(Running running, std::size_t total) {
  running_ = running;
  const bool idle = running == Running::kNothing;
  // The captions' own translations are those of the form's.
  Button1->setText(running == Running::kFindFiles
                       ? tr("Stop")
                       : QCoreApplication::translate("TForm1", "Find files"));
  Button2->setText(running == Running::kRename ? tr("Stop")
                                               : QCoreApplication::translate("TForm1", "Rename"));
  EnableButtonsKeepingFocus(running);
  // The fields stay as they are and take typing for the next run: the run took its inputs when
  // it started. The folder browser would be a dialog beside the run's own; it waits.
  DirectoryEdit1->BrowseButton()->setEnabled(idle);
  UpdateUndo();
  stop_shortcut_->setEnabled(!idle);
  // A busy bar while searching (maximum 0), k of n while renaming.
  progress_bar_->setRange(0, ClampToInt(total));
  progress_bar_->setValue(0);
  progress_bar_->setTextVisible(running == Running::kRename);
  progress_bar_->setVisible(!idle);
}

void TForm1::EnableButtonsKeepingFocus(Running running) {
  // Disabling the focused button moves the focus on to the next control; when the command ends
  // and the focus is still where that put it, it goes back.
  QWidget* const focused = QApplication::focusWidget();
  Button1->setEnabled(running != Running::kRename);
  Button2->setEnabled(running != Running::kFindFiles);
  if (running == Running::kNothing) {
    if (focus_before_run_ && focused == focus_moved_to_) focus_before_run_->setFocus();
    focus_before_run_ = nullptr;
    focus_moved_to_ = nullptr;
  } else if (QApplication::focusWidget() != focused) {
    focus_before_run_ = focused;
    focus_moved_to_ = QApplication::focusWidget();
  }
}

void TForm1::EndCommand() {
  emit CommandFinished();
  // Asked to close while the run went on, and the run has ended meanwhile: nothing is left to
  // stop, so the window closes as the user asked.
  if (close_question_) {
    close_question_->close();
    close_question_ = nullptr;
    close_when_done_ = true;
  }
  if (close_when_done_) close();
}

bool TForm1::ClickStopsOrIsIgnored(const QObject* button) {
  if (command_.WithinDoubleClickOfStart(button)) return true;  // the second half of a double click
  if (!command_.IsRunning()) return false;
  command_.RequestStop();
  return true;
}

void TForm1::Button1Click() {
  if (!ClickStopsOrIsIgnored(Button1)) StartFindFiles();
}

void TForm1::StartFindFiles() {
  auto run = std::make_shared<FindRun>();
  run->mask = ToBytes(EditFileMask->text());
  run->directory = DirectoryEdit1->Directory();
  run->status_before = status_text_;
  DirectoryEdit1->ClearProblem();
  ShowUnreadable({});
  run_summary_->hide();
  ShowRunning(Running::kFindFiles);
  SetStatusText(SearchingText(0));
  command_.Start(
      Button1, [run](const core::Progress& progress) { CollectFiles(*run, progress); },
      ProgressShown(),
      [this, run](const std::exception_ptr& failure) { FinishFindFiles(*run, failure); });
}

void TForm1::CollectFiles(FindRun& run, const core::Progress& progress) {
  run.result = core::FindFiles(run.directory, run.mask, progress);
}

BackgroundCommand::OnProgress TForm1::ProgressShown() {
  return [this](std::optional<std::size_t> count, std::optional<std::string> text) {
    ShowProgress(count, std::move(text));
  };
}

void TForm1::FinishFindFiles(FindRun& run, const std::exception_ptr& failure) {
  ShowRunning(Running::kNothing);
  if (failure) {
    // The walk's list is freed; the list box and the status keep what they had.
    SetStatusText(run.status_before);
    ReportFailure(failure);
  } else {
    const std::size_t count = run.result.paths.size();
    const bool stopped = run.result.end == core::RunEnd::kStopped;
    paths_->ReplaceAll(std::move(run.result.paths));
    // The first row is current, so the focused list shows where the arrow keys start.
    if (count > 0) {
      ListBox1->selectionModel()->setCurrentIndex(paths_->index(0), QItemSelectionModel::NoUpdate);
    }
    SetStatusText(stopped ? StoppedSearchText(count) : FilesText(count));
    if (run.result.start_error) {
      DirectoryEdit1->ShowProblem(FromBytes(run.result.start_error.message()));
    }
    ShowUnreadable(run.result.unreadable);
  }
  EndCommand();
}

void TForm1::Button2Click() {
  if (!ClickStopsOrIsIgnored(Button2)) RenameListedFiles();
}

void TForm1::RenameListedFiles() {
  const core::FileList& list = paths_->Paths();
  if (list.empty()) return;  // nothing to do, nothing shown
  // The field is read-only while the run lasts, so the text taken at its start is what every
  // read of the field gives.
  auto rename = std::make_shared<RenameRun>();
  rename->new_extension = ToBytes(EditNewExt->text());
  rename->list = paths_->ListIdentity();
  rename->outcomes = OutcomeCollector::ForRename(list.size(), rename->new_extension);
  StartRenameRun(Button2, rename, list.size(),
                 [this, &list](RenameRun& run, const core::Progress& progress) {
                   core::RenameListedFiles(
                       list, run.new_extension,
                       [&](const core::RenameReport& report) {
                         return ReportFromWorker(run, report, progress.stop);
                       },
                       progress, &run.record);
                 });
}

void TForm1::MenuItemUndoClick() {
  if (command_.IsRunning() || undo_.record.empty()) return;
  auto run = std::make_shared<RenameRun>();
  run->is_undo = true;
  run->new_extension = undo_.new_extension;
  run->list = undo_.list;
  // Rows of another list than the current one get no mark, however many there are.
  const std::size_t rows = undo_.list == paths_->ListIdentity() ? paths_->Paths().size() : 0;
  run->outcomes = OutcomeCollector::ForUndo(rows, undo_.new_extension);
  run->record = std::move(undo_.record);
  undo_.record = core::RenameRecord();
  const std::size_t total = run->record.size();
  StartRenameRun(MenuItemUndo, run, total, [this](RenameRun& run, const core::Progress& progress) {
    core::UndoRenames(
        run.record,
        [&](const core::RenameReport& report) {
          return ReportFromWorker(run, report, progress.stop);
        },
        progress);
  });
}

void TForm1::StartRenameRun(const QObject* trigger, const std::shared_ptr<RenameRun>& run,
                            std::size_t total,
                            std::function<void(RenameRun&, const core::Progress&)> work) {
  run->total = total;
  running_undo_ = run->is_undo;
  // What was typed before the run is behind it now: Ctrl+Z in a field takes the run back until
  // the user types again.
  for (QLineEdit* field : {static_cast<QLineEdit*>(DirectoryEdit1), EditFileMask, EditNewExt}) {
    ForgetTyping(field);
  }
  ShowRunning(Running::kRename, total);
  run_summary_->hide();
  paths_->StopCheck();
  command_.Start(
      trigger,
      [run, work = std::move(work)](const core::Progress& progress) { work(*run, progress); },
      ProgressShown(),
      [this, run](const std::exception_ptr& failure) { FinishRename(*run, failure); });
}

void TForm1::UpdateUndo() {
  if (!undo_.record.empty()) MenuItemUndo->setVisible(true);
  MenuItemUndo->setEnabled(running_ == Running::kNothing && !undo_.record.empty());
}

core::AfterReport TForm1::ReportFromWorker(RenameRun& run, const core::RenameReport& report,
                                           const std::stop_token& stop) {
  std::string text = ToBytes(ReportText(report));
  ++run.reported;
  run.outcomes.Add(report, text);
  if (report.outcome == core::RenameOutcome::kRenamed) {
    command_.PostStatus(std::move(text));
    return core::AfterReport::kGoOn;
  }
  if (run.hide_failures) {
    run.hidden_failures.push_back(std::move(text));
    return core::AfterReport::kGoOn;
  }
  const FailureKind kind = report.outcome == core::RenameOutcome::kNotFound ? FailureKind::kNotFound
                                                                            : FailureKind::kRefused;
  command_.PostCount(run.reported);  // the bar stands at this file while its box is open
  const auto choice = AskFromWorker<FailureChoice>(
      command_, stop,
      [this, kind, text = FromBytes(text)] {
        command_.DeliverProgress();  // the success before this failure is on screen meanwhile
        ShowStatusText();
        return ShowRunFailure(this, kind, text);
      },
      FailureChoice{.stop_renaming = true, .hide_the_rest = false});
  run.hide_failures = choice.hide_the_rest;
  return choice.stop_renaming ? core::AfterReport::kStop : core::AfterReport::kGoOn;
}

void TForm1::FinishRename(RenameRun& run, const std::exception_ptr& failure) {
  // A Rename run that renamed nothing (every file gone or refused, or stopped at once) leaves
  // the last run that did rename something undoable.
  if (run.is_undo || !run.record.empty()) {
    undo_ = {std::move(run.record), run.new_extension, run.list};
  }
  if (run.list == paths_->ListIdentity()) {
    paths_->SetOutcomes(run.outcomes.TakeOutcomes(paths_->Outcomes()));
  }
  paths_->CheckAgain();
  ShowRunSummary(*run_summary_, run.outcomes.counts(), run.total);
  run_summary_->show();
  ShowRunning(Running::kNothing);
  if (!run.hidden_failures.empty()) {
    QStringList texts;
    texts.reserve(ClampToInt(run.hidden_failures.size()));
    for (const std::string& text : run.hidden_failures) texts << FromBytes(text);
    ShowCollectedFailures(this, texts);
  }
  if (failure) ReportFailure(failure);
  EndCommand();
}

void TForm1::MenuItem2Click() { close(); }

void TForm1::MenuItem4Click() { ShowMessageBox(this, tr("Developed by Torvance.")); }

}  // namespace quelvar::ui
