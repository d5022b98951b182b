#include "ui/directory_edit.h"

#include <QDir>
#include <QFileDialog>
#include <QToolButton>

#include "ui/failure_dialog.h"

namespace quelvar::ui {
namespace {

constexpr int kButtonSize = 23;

}  // namespace

DirectoryEdit::DirectoryEdit(QWidget* parent)
    : QLineEdit(parent), button_(new QToolButton(parent)) {
  button_->setObjectName("DirectoryEdit1Button");
  button_->setText("...");
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setAccessibleName(tr("Browse for the start directory"));
  connect(button_, &QToolButton::clicked, this, [this] { RunHandler([this] { browse(); }); });
  placeButton();
}

QString DirectoryEdit::startFolder() const {
  QString folder = text();
  const QString delimiter = QDir::separator();
  if (folder.size() > 1 && folder.endsWith(delimiter)) folder.chop(1);
  return folder;
}

void DirectoryEdit::browse() {
  QString chosen =
      QFileDialog::getExistingDirectory(this, QString(), startFolder(), QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return;  // Cancel
  chosen = QDir::toNativeSeparators(chosen);
  if (chosen.size() > 1 && chosen.endsWith(QDir::separator()) && chosen != QDir::rootPath()) {
    chosen.chop(1);
  }
  setText(chosen);
}

void DirectoryEdit::placeButton() {
  button_->setGeometry(geometry().right() + 1, geometry().top(), kButtonSize, kButtonSize);
}

void DirectoryEdit::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  placeButton();
}

void DirectoryEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  placeButton();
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
