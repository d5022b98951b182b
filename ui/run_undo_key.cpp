#include "ui/run_undo_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace quelvar::ui {
namespace {

class UndoKeyPasser : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* field = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (field == nullptr || !key->matches(QKeySequence::Undo) || field->isUndoAvailable()) {
      return false;
    }
    event->ignore();  // not the field's: the shortcut map offers it to the window's actions
    return true;
  }
};

}  // namespace

void PassUndoKeyWhenNothingTyped(std::initializer_list<QLineEdit*> fields) {
  for (QLineEdit* field : fields) field->installEventFilter(new UndoKeyPasser(field));
}

void ForgetTyping(QLineEdit* field) {
  if (!field->isUndoAvailable() && !field->isRedoAvailable()) return;
  const int cursor = field->cursorPosition();
  const int selection_start = field->selectionStart();
  const int selection_length = field->selectionLength();
  const QSignalBlocker quiet(field);  // the text stays what it is: nothing to tell
  field->setText(field->text());      // setText clears the undo history
  if (selection_start >= 0) {
    // The cursor stands at the end of the selection it was moved to.
    const bool cursor_at_start = cursor == selection_start;
    field->setSelection(cursor_at_start ? selection_start + selection_length : selection_start,
                        cursor_at_start ? -selection_length : selection_length);
  } else {
    field->setCursorPosition(cursor);
  }
}

}  // namespace quelvar::ui
