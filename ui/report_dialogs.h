// The dialogs that report outcomes: the error dialog, the message box, and the choices a rename
// run offers when files fail.
#pragma once

#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;

namespace quelvar::ui {

// The message box: titled with the application name, no icon, `text` as plain text, one OK
// button. Returns once it is dismissed.
void ShowMessageBox(QWidget* parent, const QString& text);

enum class FailureKind {
  kNotFound,  // shown in the error dialog
  kRefused,   // shown in the message box
};

// What the user chose in the dialog of one failed file.
struct FailureChoice {
  bool stop_renaming = false;  // "Stop renaming": end the run at this file
  bool hide_the_rest = false;  // "Do not show again during this run" was ticked
};

// The error dialog or the message box for one file of a rename run, with two additions: the tick
// box "Do not show again during this run" and the button "Stop renaming", each with an access key
// (Alt+D, Alt+S). OK, Enter, Esc and the close box all mean "go on".
FailureChoice ShowRunFailure(QWidget* parent, FailureKind kind, const QString& text);

// One box, titled with the application name, that lists the failures collected after the tick
// box was ticked: their count in the text, each report's exact text in order in the details
// area, where it can be selected and copied. Returns once it is dismissed.
void ShowCollectedFailures(QWidget* parent, const QStringList& texts);

// The question asked when the window is closed while Rename or Undo runs, titled with the
// application name, with `text` and the buttons "Stop and close" and "Keep running" (Alt+S,
// Alt+K); Esc, Enter and the close box keep running. Application-modal, not shown yet; it
// deletes itself when closed. "Stop and close" has the QMessageBox::AcceptRole.
QMessageBox* MakeCloseQuestion(QWidget* parent, const QString& text);

}  // namespace quelvar::ui
