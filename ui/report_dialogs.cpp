/*
 * Builds the modal boxes around a rename run and turns the user's click into a plain result. The
 * three Show functions keep their box on the stack and run it with exec(), so the caller waits in
 * a nested event loop until the box is dismissed. MakeCloseQuestion instead hands its caller a box
 * on the heap, not yet shown. Nothing is remembered between calls: acting on a FailureChoice is up
 * to the caller.
 */
#include "ui/report_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quelvar::ui {
namespace {

// The translation context of the run's dialogs.
class ReportDialogs {
  Q_DECLARE_TR_FUNCTIONS(ReportDialogs)
};

// Paths and system messages are never taken for markup: a file may well be named "<b>x.mp3".
void SetPlainText(QMessageBox& box, const QString& text) {
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
}

void ConfigureAs(QMessageBox& box, FailureKind kind) {
  if (kind == FailureKind::kNotFound) {
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(ReportDialogs::tr("Error"));
  } else {
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QApplication::applicationName());
  }
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text) {
  // The box starts with an empty text because the real one must come after the format: under the
  // default Qt::AutoText, Qt would guess whether it is markup.
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString(), QMessageBox::Ok,
                  parent);
  SetPlainText(box, text);
  box.exec();
}

FailureChoice ShowRunFailure(QWidget* parent, FailureKind kind, const QString& text) {
  QMessageBox box(parent);
  ConfigureAs(box, kind);
  SetPlainText(box, text);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  QPushButton* stop = box.addButton(ReportDialogs::tr("&Stop renaming"), QMessageBox::ActionRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);  // Esc and the close box go on, as OK does
  auto* hide_the_rest = new QCheckBox(ReportDialogs::tr("&Do not show again during this run"));
  box.setCheckBox(hide_the_rest);
  box.exec();
  // Esc and the close box count as a click on OK, the escape button, so they leave stop_renaming
  // false. The tick is read whichever button ended the box, and before the box goes out of scope
  // and deletes the tick box it owns.
  return {.stop_renaming = box.clickedButton() == stop,
          .hide_the_rest = hide_the_rest->isChecked()};
}

void ShowCollectedFailures(QWidget* parent, const QStringList& texts) {
  // An empty list would still open a box, saying "0 more files were not renamed.", so the call is
  // meant for at least one text.
  const QString summary = texts.size() == 1
                              ? ReportDialogs::tr("1 more file was not renamed.")
                              : ReportDialogs::tr("%n more files were not renamed.", nullptr,
                                                  static_cast<int>(texts.size()));
  QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString(), QMessageBox::Ok,
                  parent);
  SetPlainText(box, summary);
  box.setDetailedText(texts.join('\n'));
  box.exec();
}

}  // namespace quelvar::ui

namespace quelvar::ui {

QMessageBox* MakeCloseQuestion(QWidget* parent, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Question, QApplication::applicationName(), QString(),
                              QMessageBox::NoButton, parent);
  SetPlainText(*box, text);
  box->setObjectName("CloseQuestion");
  // This needs a box made with new, and the caller's pointer dangles once the box has closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->addButton(ReportDialogs::tr("&Stop and close"), QMessageBox::AcceptRole);
  QPushButton* keep = box->addButton(ReportDialogs::tr("&Keep running"), QMessageBox::RejectRole);
  box->setDefaultButton(keep);  // the safe answer for a hurried Enter
  box->setEscapeButton(keep);
  return box;
}

}  // namespace quelvar::ui
