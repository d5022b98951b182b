// DirectoryEdit: a directory field with a browse button beside it that opens the folder browser.
#pragma once

#include <QLineEdit>
#include <string>

class QToolButton;

namespace quelvar::ui {

// The field itself is the line edit, so a label can be its buddy; the 23x23 browse button is a
// sibling placed against the field's right edge, follows it when it moves, and takes no focus.
// Alt+Down in the field opens the folder browser, as it opens a combo box's list. The text is the
// directory exactly as typed or chosen: nothing trimmed, added or checked.
class DirectoryEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit DirectoryEdit(QWidget* parent = nullptr);

  QToolButton* BrowseButton() const { return button_; }

  // Shows a warning icon inside the field whose tool tip is `reason` (why the last search could
  // not read the directory); it goes when the text changes.
  void ShowProblem(const QString& reason);
  void ClearProblem();
  // The warning icon, or nullptr when none is shown.
  QAction* Problem() const { return problem_; }

  // Shows the directory whose bytes are `directory`, which need not be valid UTF-8 (a folder a
  // file manager passed, say): the field shows a byte that is not UTF-8 as a replacement
  // character, and Directory() gives the bytes themselves while the field shows that text.
  void SetDirectory(const std::string& directory);
  // The directory to search: the bytes last set, or the text as typed once it is changed.
  std::string Directory() const;

  // The folder the browser starts in: the text with one trailing delimiter removed, unless the
  // text is the root on its own.
  QString StartFolder() const;

 public slots:
  // Opens the folder browser, unless the browse button is disabled; OK writes the chosen folder's
  // path (no trailing delimiter except for the root), Cancel leaves the text as it was.
  void Browse();

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void PlaceButton();

  QToolButton* button_;
  QAction* problem_ = nullptr;
  std::string set_directory_;  // the bytes of the last SetDirectory, and the text it showed
  QString set_text_;
};

}  // namespace quelvar::ui
