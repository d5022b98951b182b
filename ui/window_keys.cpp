/*
 * Gives the main window its keyboard handling: Enter in a field runs the search, Alt shortcuts
 * move between the fields or press Rename, and Enter on a focused button presses it. AddWindowKeys
 * wires this up in one call on widgets that already exist, and the tool tips it sets name the
 * keys. The shortcuts and the event filter are children of the window, so they last as long as it
 * does.
 */
#include "ui/window_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace quelvar::ui {
namespace {

// An auto-default button would do the same, but it becomes the window's default while it has the
// focus.
class EnterPressesButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || key->modifiers() != Qt::NoModifier ||
        (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)) {
      return false;
    }
    if (button->isEnabled()) button->click();
    // Reports the key as handled even when the button is disabled, so that Enter ends here instead
    // of travelling on to the window.
    return true;
  }
};

void GoTo(QWidget* window, QKeyCombination keys, QLineEdit* field, const QString& tip) {
  auto* shortcut = new QShortcut(QKeySequence(keys), window);
  // Naming the field as the context object ends the connection when the field is destroyed, so the
  // captured pointer is not used after that.
  QObject::connect(shortcut, &QShortcut::activated, field, [field] {
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();  // typing replaces it
  });
  field->setToolTip(tip);
}

}  // namespace

void AddWindowKeys(QWidget* window, const WindowKeyTargets& targets,
                   const std::function<bool()>& idle) {
  targets.directory->setFocus();
  for (QLineEdit* field : {targets.directory, targets.mask, targets.new_extension}) {
    // The lambda copies the button pointer and `idle`, since `targets` and the parameter are
    // references that may be gone when Enter is pressed. `idle` is asked at each press, not now,
    // so whatever it captures must outlive these connections.
    QObject::connect(field, &QLineEdit::returnPressed, targets.find, [find = targets.find, idle] {
      if (idle()) find->click();
    });
  }
  GoTo(window, Qt::ALT | Qt::Key_M, targets.mask,
       QCoreApplication::translate("WindowKeys", "File mask (Alt+M); Enter runs Find files"));
  GoTo(window, Qt::ALT | Qt::Key_N, targets.new_extension,
       QCoreApplication::translate("WindowKeys", "New extension (Alt+N); Enter runs Find files"));
  GoTo(window, Qt::ALT | Qt::Key_S, targets.directory,
       QCoreApplication::translate(
           "WindowKeys",
           "Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files"));
  auto* rename = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), window);
  // Alt+R does not ask `idle`; the button's enabled state alone decides whether it acts.
  QObject::connect(rename, &QShortcut::activated, targets.rename, [button = targets.rename] {
    if (button->isEnabled()) button->click();
  });
  targets.rename->setToolTip(
      QCoreApplication::translate("WindowKeys", "Rename every listed file (Alt+R)"));
  targets.find->setToolTip(
      QCoreApplication::translate("WindowKeys", "List the matching files (Enter in a field)"));
  // One filter serves both buttons, because it works on whichever object it is called for and
  // keeps no state.
  auto* enter_presses = new EnterPressesButton(window);
  targets.find->installEventFilter(enter_presses);
  targets.rename->installEventFilter(enter_presses);
}

}  // namespace quelvar::ui
