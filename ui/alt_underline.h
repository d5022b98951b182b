// UnderlineWhileAltHeld: the letter of each window key, underlined in its caption while Alt is
// held down.
#pragma once

#include <QChar>
#include <QList>
#include <QPair>

class QWidget;

namespace quelvar::ui {

// Each of `captions` (a label or a button) shows its text as ever; while Alt is held down, its
// key's letter is underlined in it (the first of that case, else of the other case; none when the
// text, in another language say, has no such letter), as access keys are shown on Windows.
// The widgets' texts never change: the underline is drawn by a style of their own that follows
// the application's style in everything else. A caption whose text is another one meanwhile
// ("Stop" for "Rename") has no underline.
void UnderlineWhileAltHeld(QWidget* window, const QList<QPair<QWidget*, QChar>>& captions);

}  // namespace quelvar::ui
