// TForm1: the main window, its command handlers and the reports the commands show.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "core/file_list.h"
#include "ui/ui_Unit1.h"

class QLabel;

namespace quelvar::ui {

class PathListModel;

// The window built from Unit1.ui; every control is a member under its object name (Button1,
// ListBox1, ...). It holds no state beyond what its controls show: each command reads the
// controls when it runs.
class TForm1 : public QMainWindow, private Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The one text of the status bar. A new text is painted when the event loop next runs: after
  // the command that set it, or while a dialog the command opens afterwards is on screen.
  QString statusText() const { return status_text_; }
  void setStatusText(const QString& text);

  // The list box's model, for reading the listed paths' exact bytes.
  const PathListModel& listedPaths() const { return *paths_; }

 private slots:
  void Button1Click();  // Find files
  void Button2Click();  // Rename
  void FormCreate();
  void MenuItem2Click();  // File > Exit
  void MenuItem4Click();  // Help > About

 private:
  void CollectFiles(core::FileList& list, std::string directory, const std::string& mask);
  void RenameListedFiles();

  void showErrorDialog(const QString& text);
  void showMessageBox(const QString& text);
  void applyLabelFonts();

  void showStatusText();

  PathListModel* paths_;
  QLabel* status_label_;
  QString status_text_;          // what the status bar shows once the event loop runs
  bool status_pending_ = false;  // an update of the label is queued
};

}  // namespace quelvar::ui
