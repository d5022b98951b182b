// TForm1: the main window, its command handlers and the reports the commands show.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/find_files.h"
#include "core/rename_files.h"
#include "ui/background_command.h"
#include "ui/start_options.h"
#include "ui/ui_Unit1.h"

class QLabel;
class QMessageBox;
class QProgressBar;
class QShortcut;

namespace quelvar::ui {

class PathListModel;
class CountsLabel;
class StatusLabel;

// The window built from Unit1.ui; every control is a member under its object name (Button1,
// ListBox1, ...). Each command reads the controls when it starts and runs on a worker thread, so
// the window repaints meanwhile: the command's button reads "Stop", the other one is disabled,
// the fields are read-only and the status bar shows the command's progress. Between commands
// the window keeps only what its controls show.
class TForm1 : public QMainWindow, private Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The one text of the status bar. A new text is painted when the event loop next runs.
  QString StatusText() const { return status_text_; }
  void SetStatusText(const QString& text);

  // The list box's model, for reading the listed paths' exact bytes.
  const PathListModel& ListedPaths() const { return *paths_; }

  // Fills the fields with what `start` gives; with a directory, runs Find files at once.
  void StartWith(const StartOptions& start);

  // True while Find files or Rename runs.
  bool Busy() const { return command_.IsRunning(); }

  // The session ends (a logout): a run stops after the file under way and the window closes,
  // asking nothing.
  void StopForSessionEnd();

 signals:
  // A Find files or Rename run has ended and the window is ready for the next command.
  void CommandFinished();

 protected:
  // Closing during Find files stops it and closes when it has ended; during Rename or Undo it
  // first asks whether to stop (after the file under way) and close, or keep running.
  void closeEvent(QCloseEvent* event) override;
  // The window keeps its position where it fits on the screen and moves just enough otherwise.
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  // A folder dropped anywhere on the window (a file stands for its folder) becomes the start
  // directory and is searched at once; the fields and the list take no drops of their own.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private slots:
  void Button1Click();       // Find files, or Stop while it runs
  void Button2Click();       // Rename, or Stop while it runs
  void MenuItemUndoClick();  // File > Undo Rename
  void MenuItem2Click();     // File > Exit
  void MenuItem4Click();     // Help > About

 private:
  struct FindRun;
  struct RenameRun;

  // True when a click on a command button is no new command: a Stop while a command runs, or
  // nothing when it is the second half of the double click that started the last one.
  bool ClickStopsOrIsIgnored(const QObject* button);
  // Find files: reads the fields and starts the search on the worker.
  void StartFindFiles();
  // Runs on the worker: the search uses nothing of the window but the inputs its run took.
  static void CollectFiles(FindRun& run, const core::Progress& progress);
  // Rename: renames the listed files on the worker, reporting every outcome.
  void RenameListedFiles();
  // Runs `work` as a Rename-like command over `total` files: its reports, progress and Stop are
  // those of Rename, and what it leaves to undo replaces the window's record when it ends.
  void StartRenameRun(const QObject* trigger, const std::shared_ptr<RenameRun>& run,
                      std::size_t total,
                      std::function<void(RenameRun&, const core::Progress&)> work);
  // Shows Undo Rename once a run has renamed something; enabled while there is something to
  // undo and no command runs.
  void UpdateUndo();
  // Runs on the worker: shows a Rename run's report, or asks the window to, and tells the run
  // whether to go on.
  core::AfterReport ReportFromWorker(RenameRun& run, const core::RenameReport& report,
                                     const std::stop_token& stop);
  void FinishFindFiles(FindRun& run, const std::exception_ptr& failure);
  void FinishRename(RenameRun& run, const std::exception_ptr& failure);

  enum class Running { kNothing, kFindFiles, kRename };
  void ShowRunning(Running running, std::size_t total = 0);
  void EnableButtonsKeepingFocus(Running running);
  void EndCommand();
  void AskBeforeClosing();
  QString CloseQuestionText() const;
  void StopAndClose();

  void FitMenuBarToFont();
  void SetUpListBox();
  void SetUpStatusBar();
  void SetUpKeyboard();
  void SetUpDrops();
  void SetUpNewNames();
  void ShowCheck();
  void ShowProgress(std::optional<std::size_t> count, std::optional<std::string> text);
  BackgroundCommand::OnProgress ProgressShown();
  void ApplyLabelFonts();
  void KeepOnScreen();
  void ShowStatusText();
  void ShowUnreadable(const std::vector<core::UnreadableDirectory>& unreadable);

  PathListModel* paths_;
  StatusLabel* status_label_;
  QProgressBar* progress_bar_;
  StatusLabel* unreadable_label_;  // how many folders the last search could not read, and why
  CountsLabel* run_summary_;       // what the last Rename or Undo run did, in counts
  CountsLabel* would_be_refused_;  // with the new names shown: what Rename would do now
  QShortcut* stop_shortcut_;
  QString status_text_;          // what the status bar shows once the event loop runs
  bool status_pending_ = false;  // an update of the label is queued
  Running running_ = Running::kNothing;
  bool close_when_done_ = false;
  bool session_ending_ = false;
  bool running_undo_ = false;              // the rename run under way is an Undo
  QMessageBox* close_question_ = nullptr;  // open while the user decides whether to close
  QPointer<QWidget> focus_before_run_;     // a button the run disabled while it had the focus
  QPointer<QWidget> focus_moved_to_;       // where the focus went then
  bool placed_in_frame_ = false;
  // What the last Rename run renamed and Undo has not undone, the extension it gave its files
  // and the list it worked on.
  struct UndoRecord {
    core::RenameRecord record;
    std::string new_extension;
    std::uint64_t list = 0;
  };
  UndoRecord undo_;
  BackgroundCommand command_;
};

}  // namespace quelvar::ui
