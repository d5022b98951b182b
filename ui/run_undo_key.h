// The Undo key between the text fields and Undo Rename: the last thing the user did is undone.
#pragma once

#include <initializer_list>

class QLineEdit;

namespace quelvar::ui {

// Ctrl+Z (QKeySequence::Undo) in one of `fields` undoes the field's own typing while it has any
// to undo; with none, the key goes on to the window's shortcut, Undo Rename. A text field takes
// the key for itself even when it has nothing to undo, which would leave Ctrl+Z doing nothing
// where the focus starts.
void PassUndoKeyWhenNothingTyped(std::initializer_list<QLineEdit*> fields);

// Ends the field's own undo history, keeping its text, cursor and selection: what the user typed
// before now comes after the run that is about to start, and Ctrl+Z takes that run back first.
void ForgetTyping(QLineEdit* field);

}  // namespace quelvar::ui
