#include "ui/status_label.h"

#include <QPainter>
#include <QStyle>

namespace quelvar::ui {

StatusLabel::StatusLabel(QWidget* parent, Width width) : QLabel(parent), width_(width) {
  setTextFormat(Qt::PlainText);
  if (width == Width::kTakesWhatIsLeft) setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString StatusLabel::ShownText() const {
  // A newline in a file name is shown as a space, to keep the text on its one line.
  QString line = text();
  line.replace('\n', ' ');
  // elidedText rounds the advances of some scripts (Chinese, Japanese) up by a pixel: a text as
  // wide as the label stays whole.
  const int width = contentsRect().width();
  if (fontMetrics().horizontalAdvance(line) <= width) return line;
  return fontMetrics().elidedText(line, Qt::ElideMiddle, width);
}

QSize StatusLabel::sizeHint() const {
  QSize size = minimumSizeHint();
  if (width_ == Width::kAsksForItsText) size.rwidth() += fontMetrics().horizontalAdvance(text());
  return size;
}

QSize StatusLabel::minimumSizeHint() const {
  const QMargins margins = contentsMargins();
  return {margins.left() + margins.right(),
          fontMetrics().height() + margins.top() + margins.bottom()};
}

void StatusLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

}  // namespace quelvar::ui
