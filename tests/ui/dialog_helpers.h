// Helpers for tests of the window: finding its controls, reading its list, answering its modal
// dialogs and recording what they showed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>

#include "core/win32/system_error.h"
#endif

namespace quelvar::test {

// The system's words for a rename refused because the new name is taken.
inline QString FileExistsReason() {
#ifdef Q_OS_WIN
  return QString::fromStdString(quelvar::core::win32::SystemError(ERROR_ALREADY_EXISTS).message());
#else
  return QString::fromStdString(std::make_error_code(std::errc::file_exists).message());
#endif
}

// The control of `window` named `name`; ends the test run when there is none.
template <typename T>
T* FindControl(const QWidget* window, const char* name) {
  T* control = window->findChild<T*>(name);
  if (control == nullptr) qFatal("no control named %s", name);
  return control;
}

// What the list box ListBox1 of `window` shows, row by row.
inline QStringList ListedRows(const QWidget* window) {
  QStringList rows;
  const auto* model = FindControl<QListView>(window, "ListBox1")->model();
  for (int row = 0; row < model->rowCount(); ++row) rows << model->index(row, 0).data().toString();
  return rows;
}

// What a message box showed, and what the main window's status bar showed meanwhile.
struct SeenDialog {
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::StandardButtons buttons;
  QStringList other_buttons;  // the texts of buttons that are not standard ones
  QString check_box;          // the tick box's text, if there is one
  QString details;
  QString status_bar;
};

inline QString StatusBarLabelText() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* label = window->findChild<QLabel*>("StatusText")) return label->text();
  }
  return {};
}

// The button of `box` whose text is `text`.
inline QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == text) return button;
  }
  qFatal("no button %s", qPrintable(text));
}

// Polls for modal message boxes while it lives, records each and answers it: by default with
// `answer`, or by whatever `answer_with` does to the box.
class DialogAnswerer {
 public:
  using Answer = std::function<void(QMessageBox*)>;

  explicit DialogAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
      : DialogAnswerer([answer](QMessageBox* box) { box->button(answer)->click(); }) {}
  explicit DialogAnswerer(Answer answer_with) : answer_with_(std::move(answer_with)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  const std::vector<SeenDialog>& seen() const { return seen_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box is answered once, also when the answer takes a while (a mnemonic clicks after a
    // short animation).
    if (box == nullptr || !box->isVisible() || box == answering_) return;
    answering_ = box;
    SeenDialog seen{box->windowTitle(),     box->icon(), box->text(), box->textFormat(),
                    box->standardButtons(), {},          {},          box->detailedText(),
                    StatusBarLabelText()};
    for (QAbstractButton* button : box->buttons()) {
      if (box->standardButton(button) == QMessageBox::NoButton) {
        seen.other_buttons << button->text();
      }
    }
    if (box->checkBox() != nullptr) seen.check_box = box->checkBox()->text();
    seen_.push_back(seen);
    answer_with_(box);
  }

  Answer answer_with_;
  QPointer<QMessageBox> answering_;
  QTimer timer_;
  std::vector<SeenDialog> seen_;
};

// Runs `act` and, once a QFileDialog is open, `answer` on it.
inline QString WithFolderBrowser(const std::function<void()>& act,
                                 const std::function<void(QFileDialog*)>& answer) {
  QString start_directory;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    timer.stop();
    start_directory = QDir::toNativeSeparators(dialog->directory().absolutePath());
    answer(dialog);
  });
  timer.start(5);
  act();
  return start_directory;
}

}  // namespace quelvar::test
