// PlainToolTip: a tool tip that shows a path or a system message exactly as it is.
#pragma once

#include <QString>
#include <QTextDocument>

namespace quelvar::ui {

// Tool tips guess rich text, so a file named "<b>x.mp3" would turn bold; this one is marked up
// to show the text's characters as they are.
inline QString PlainToolTip(const QString& text) {
  return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

}  // namespace quelvar::ui
