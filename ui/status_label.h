// StatusLabel: the status bar's one text, elided in the middle where it does not fit.
#pragma once

#include <QLabel>

namespace quelvar::ui {

// Shows its text as plain text on one line. A text wider than the label is elided in the middle,
// so that its end ("renamed OK", or the reason of a failure) stays visible; the label's minimum
// size does not depend on the text, so no text can make the window grow. text() is always the
// whole text. The status text itself takes the room the others leave (kTakesWhatIsLeft); the
// counts at the right ask for their text's width (kAsksForItsText) and are shortened only when
// the status bar is too narrow for all of them.
class StatusLabel : public QLabel {
  Q_OBJECT

 public:
  enum class Width { kTakesWhatIsLeft, kAsksForItsText };

  explicit StatusLabel(QWidget* parent = nullptr, Width width = Width::kTakesWhatIsLeft);

  // What the label paints: text() elided to the label's width.
  QString ShownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Width width_;
};

}  // namespace quelvar::ui
