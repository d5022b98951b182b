// The new-extension field's hint for an extension typed without its dot.
#pragma once

class QLineEdit;

namespace quelvar::ui {

// While `field` holds a new extension that does not begin with ".", a warning sign in it spells
// the effect out ("song.mp3 would become songwav"): the extension replaces everything from the
// last dot on, dot included. Rename still does exactly that; the sign only says so beforehand.
void ShowHintForExtensionWithoutDot(QLineEdit* field);

}  // namespace quelvar::ui
