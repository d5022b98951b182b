/*
 * Turns a caught exception into a modal box that lets the user go on or end the program.
 * ReportFailure takes the wording from MessageOf, and an empty message means no box. FailureText
 * adds what the two buttons do.
 */
#include "ui/failure_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdlib>
#include <new>

namespace quelvar::ui {
namespace {

// The translation context of the failure box.
class FailureDialog {
  Q_DECLARE_TR_FUNCTIONS(FailureDialog)
};

// The failure's message; empty for an Abort.
QString MessageOf(const std::exception_ptr& failure) {
  // Rethrowing is how the type is found, so `failure` must not be null. Abort and std::bad_alloc
  // come before the more general handlers, which could otherwise take them.
  try {
    std::rethrow_exception(failure);
  } catch (const Abort&) {
    return {};
  } catch (const std::bad_alloc&) {
    return FailureDialog::tr("Out of memory");
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return FailureDialog::tr("Unknown failure");
  }
}

}  // namespace

QString FailureText(const QString& message) {
  QString text = message;
  // "Disk full" becomes "Disk full."; a message that ends in a full stop gets no second one.
  if (!text.endsWith('.')) text += '.';
  return text + "\n\n" +
         FailureDialog::tr(
             "Press OK to ignore the failure and go on; the program may be in an unexpected "
             "state.\nPress Cancel to end the program.");
}

void ReportFailure(const std::exception_ptr& failure) {
  const QString message = MessageOf(failure);
  if (message.isEmpty()) return;
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), FailureText(message),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  box.setEscapeButton(QMessageBox::Cancel);
  // std::_Exit runs no destructors or atexit handlers, so no cleanup placed there happens.
  if (box.exec() != QMessageBox::Ok) std::_Exit(0);  // Cancel, Esc and the close box end at once
}

}  // namespace quelvar::ui
