#include "ui/Unit1.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>

#include "core/find_files.h"
#include "core/rename_files.h"
#include "ui/failure_dialog.h"
#include "ui/path_list_model.h"

namespace quelvar::ui {
namespace {

constexpr QPoint kWindowPosition(236, 124);

std::string ToBytes(const QString& text) { return text.toUtf8().toStdString(); }

QString FromBytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Face "Times New Roman" at a character height of 13 pixels; Debian's fonts-liberation provides
// a face with the same metrics where the original is missing.
QFont LabelFont(bool caption) {
  QFont font("Times New Roman");
  font.setPixelSize(13);
  font.setBold(caption);
  font.setItalic(caption);
  return font;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), paths_(new PathListModel(this)), status_label_(new QLabel(this)) {
  setupUi(this);
  move(kWindowPosition);
  ListBox1->setModel(paths_);
  applyLabelFonts();
  // A permanent widget keeps its text while menus show their status tips, which showMessage
  // texts would not.
  status_label_->setObjectName("StatusText");
  StatusBar1->addPermanentWidget(status_label_, 1);
  const auto guarded = [this](void (TForm1::*handler)()) {
    return [this, handler] { RunHandler([&] { (this->*handler)(); }); };
  };
  connect(Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
  connect(Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
  connect(MenuItem2, &QAction::triggered, this, guarded(&TForm1::MenuItem2Click));
  connect(MenuItem4, &QAction::triggered, this, guarded(&TForm1::MenuItem4Click));
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setStatusText(const QString& text) {
  if (text == status_text_) return;
  status_text_ = text;
  // A rename run sets the text once per file but only the last one before the event loop runs
  // can be seen, so the label takes it then: one label update per paint, not one per file.
  if (status_pending_) return;
  status_pending_ = true;
  QMetaObject::invokeMethod(this, &TForm1::showStatusText, Qt::QueuedConnection);
}

void TForm1::showStatusText() {
  status_pending_ = false;
  status_label_->setText(status_text_);
}

void TForm1::applyLabelFonts() {
  for (QLabel* caption : {Label1, Label2, Label6}) caption->setFont(LabelFont(true));
  for (QLabel* help : {Label3, Label4, Label5, Label7}) help->setFont(LabelFont(false));
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7}) {
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->adjustSize();  // labels size themselves to their text
  }
}

void TForm1::FormCreate() {
  // Nothing to load: every start shows the layout's defaults.
}

void TForm1::Button1Click() {
  core::FileList list;
  const std::string mask = ToBytes(EditFileMask->text());
  const std::string directory = ToBytes(DirectoryEdit1->text());
  CollectFiles(list, directory, mask);
  const std::size_t count = list.size();
  paths_->replaceAll(std::move(list));
  setStatusText(QString::fromStdString(core::FilesStatusText(count)));
}

void TForm1::CollectFiles(core::FileList& list, std::string directory, const std::string& mask) {
  core::CollectFiles(list, std::move(directory), mask);
}

void TForm1::Button2Click() { RenameListedFiles(); }

void TForm1::RenameListedFiles() {
  core::RenameListedFiles({
      .entry_count = [this] { return static_cast<std::size_t>(paths_->rowCount()); },
      .entry_at =
          [this](std::size_t i) { return std::string(paths_->pathAt(static_cast<int>(i))); },
      .new_extension = [this] { return ToBytes(EditNewExt->text()); },
      .set_status_text = [this](const std::string& text) { setStatusText(FromBytes(text)); },
      .show_error = [this](const std::string& text) { showErrorDialog(FromBytes(text)); },
      .show_message = [this](const std::string& text) { showMessageBox(FromBytes(text)); },
  });
}

void TForm1::showErrorDialog(const QString& text) {
  QMessageBox box(QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok, this);
  box.exec();
}

void TForm1::showMessageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                  this);
  box.exec();
}

void TForm1::MenuItem2Click() { close(); }

void TForm1::MenuItem4Click() { showMessageBox(tr("Developed by Torvance.")); }

}  // namespace quelvar::ui
