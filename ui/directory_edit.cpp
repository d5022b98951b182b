/*
 * Keeps a line edit and its browse button together, and remembers the bytes behind the text it was
 * given. The button is a child of the same parent, not of the field, so the field's move, resize,
 * show and hide events are each passed on to it. A click and Alt+Down both reach Browse through
 * RunHandler. A change of text clears the problem icon, so ShowProblem has to come after the text
 * is set.
 */
#include "ui/directory_edit.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include "ui/bytes.h"
#include "ui/failure_dialog.h"
#include "ui/plain_text.h"

namespace quelvar::ui {
namespace {

constexpr int kButtonSize = 23;

// `folder` without a delimiter at its end, except for a root (/ or C:\), which needs it:
// "C:" is the current directory of drive C, not its root.
QString WithoutTrailingDelimiter(QString folder) {
  // "/home/a/" becomes "/home/a", while "/" stays; only one delimiter goes.
  if (folder.endsWith(QDir::separator()) && !QDir(folder).isRoot()) folder.chop(1);
  return folder;
}

}  // namespace

DirectoryEdit::DirectoryEdit(QWidget* parent)
    : QLineEdit(parent), button_(new QToolButton(parent)) {
  const auto browse_guarded = [this] { RunHandler([this] { Browse(); }); };
  button_->setObjectName("DirectoryEdit1Button");
  button_->setText("...");
  button_->setFocusPolicy(Qt::NoFocus);  // out of the tab order: Alt+Down in the field opens it
  button_->setAccessibleName(tr("Browse for the start directory"));
  button_->setAccessibleDescription(tr("Opens the folder browser; Alt+Down in the field does too"));
  button_->setToolTip(tr("Browse for the start directory (Alt+Down)"));
  setAccessibleDescription(tr("The start directory; Alt+Down opens the folder browser"));
  setToolTip(tr("Start directory; Alt+Down opens the folder browser"));
  connect(button_, &QToolButton::clicked, this, browse_guarded);
  auto* open = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), this);
  // Fires only while the field itself has the focus, so Alt+Down keeps its meaning in other
  // widgets.
  open->setContext(Qt::WidgetShortcut);
  connect(open, &QShortcut::activated, this, browse_guarded);
  connect(this, &QLineEdit::textChanged, this, &DirectoryEdit::ClearProblem);
  PlaceButton();
}

void DirectoryEdit::ShowProblem(const QString& reason) {
  // The icon is made once and reused, so a second problem replaces the reason and adds no second
  // icon.
  if (problem_ == nullptr) {
    problem_ =
        addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
    problem_->setObjectName("DirectoryProblem");
  }
  problem_->setToolTip(PlainToolTip(reason));
  problem_->setText(reason);  // what assistive technology reads
}

void DirectoryEdit::ClearProblem() {
  // Deleting nullptr does nothing, so this may run without an icon. The reset keeps ShowProblem
  // from using a deleted action.
  delete problem_;  // removes it from the field
  problem_ = nullptr;
}

void DirectoryEdit::SetDirectory(const std::string& directory) {
  // Both members are set before setText, so a slot of textChanged that calls Directory() gets the
  // new bytes.
  set_directory_ = directory;
  set_text_ = FromBytes(directory);
  setText(set_text_);
}

std::string DirectoryEdit::Directory() const {
  // The byte FF shows as U+FFFD, which would encode as EF BF BD; the stored bytes avoid that while
  // the text is unchanged.
  return text() == set_text_ ? set_directory_ : ToBytes(text());
}

QString DirectoryEdit::StartFolder() const { return WithoutTrailingDelimiter(text()); }

void DirectoryEdit::Browse() {
  // The shortcut belongs to the field, so disabling the button alone would not stop Alt+Down.
  if (!button_->isEnabled()) return;  // a command is running: its dialogs come first
  QString chosen =
      QFileDialog::getExistingDirectory(this, QString(), StartFolder(), QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return;  // Cancel
  // Converted first, because the delimiter is compared with the platform's own separator.
  setText(WithoutTrailingDelimiter(QDir::toNativeSeparators(chosen)));
}

void DirectoryEdit::PlaceButton() {
  // QRect::right() is left + width - 1: a field at 10, 100 wide, puts the button at 110.
  button_->setGeometry(geometry().right() + 1, geometry().top(), kButtonSize, kButtonSize);
}

void DirectoryEdit::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  PlaceButton();
}

void DirectoryEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceButton();
}

void DirectoryEdit::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  button_->show();
}

void DirectoryEdit::hideEvent(QHideEvent* event) {
  QLineEdit::hideEvent(event);
  button_->hide();
}

}  // namespace quelvar::ui
