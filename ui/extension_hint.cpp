/*
 * Shows a warning action in a line edit while its text is neither empty nor begins with a dot,
 * judged again at each change.
 */
#include "ui/extension_hint.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStyle>

#include "ui/plain_text.h"

namespace quelvar::ui {

void ShowHintForExtensionWithoutDot(QLineEdit* field) {
  auto* hint =
      new QAction(field->style()->standardIcon(QStyle::SP_MessageBoxWarning), QString(), field);
  hint->setObjectName("NewExtensionHint");
  const auto update = [field, hint](const QString& extension) {
    const bool without_dot = !extension.isEmpty() && !extension.startsWith('.');
    if (!without_dot) {
      field->removeAction(hint);
      return;
    }
    // Both values go into one arg call, so a "%2" typed as the extension is not itself replaced.
    const QString effect = QCoreApplication::translate("NewExtension", "%1 would become %2")
                               .arg("song.mp3", "song" + extension);
    hint->setToolTip(PlainToolTip(effect));
    hint->setText(effect);  // what assistive technology reads
    if (!field->actions().contains(hint)) field->addAction(hint, QLineEdit::TrailingPosition);
  };
  QObject::connect(field, &QLineEdit::textChanged, hint, update);
  // textChanged reports only later changes, so the text already there is judged here.
  update(field->text());
}

}  // namespace quelvar::ui
