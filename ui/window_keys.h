// AddWindowKeys: the window's keys beyond Tab and the menus' access keys.
#pragma once

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace quelvar::ui {

struct WindowKeyTargets {
  QLineEdit* directory;
  QLineEdit* mask;
  QLineEdit* new_extension;
  QPushButton* find;
  QPushButton* rename;
};

// The focus starts in the directory field, so what a user types first goes there (Tab still goes
// round in layout order). Enter in any of the three fields presses Find files while `idle` says
// nothing runs (Enter is no Stop). Enter on a focused button
// presses it, as Space does, without making it the window's default button. Alt+S, Alt+M and
// Alt+N go to the fields and select their text; Alt+R presses Rename. Alt+F and Alt+H stay the
// menus' access keys, so Find files has no Alt key of its own. The tool tips name the keys.
void AddWindowKeys(QWidget* window, const WindowKeyTargets& targets,
                   const std::function<bool()>& idle);

}  // namespace quelvar::ui
