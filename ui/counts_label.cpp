/*
 * Paints marks with numbers in place of a label's sentence, and builds them from the counts of a
 * run or a check. Show stores the sentence and the parts; size and painting then read the same
 * lead and counts, and an empty count list hands both back to StatusLabel. PartsWidth and
 * paintEvent add up the same gaps separately, so a change of layout must be made in both.
 */
#include "ui/counts_label.h"

#include <QPainter>
#include <QStyle>

#include "ui/plain_text.h"
#include "ui/texts.h"

namespace quelvar::ui {
namespace {

constexpr int kMarkToNumber = 2;  // pixels between a mark and its number
constexpr int kBetweenCounts = 6;

}  // namespace

CountsLabel::CountsLabel(QWidget* parent)
    : StatusLabel(parent, StatusLabel::Width::kAsksForItsText) {}

void CountsLabel::Show(const QString& sentence, const QString& lead, const QList<Count>& counts) {
  setText(sentence);
  setToolTip(PlainToolTip(sentence));
  setAccessibleDescription(sentence);
  lead_ = lead;
  counts_ = counts;
  // setText ran before the new parts were stored, so the layout has to ask again for sizeHint,
  // which reads them.
  updateGeometry();
  update();
}

QStringList CountsLabel::PaintedParts() const {
  QStringList parts;
  // A lead without counts is not painted, so it is not listed either.
  if (counts_.isEmpty()) return parts;
  if (!lead_.isEmpty()) parts << lead_;
  for (const Count& count : counts_) parts << QString::number(count.number);
  return parts;
}

int CountsLabel::MarkSize() const { return fontMetrics().height(); }

int CountsLabel::PartsWidth() const {
  // For counts 40 and 0 without a lead: two marks, 2 + 6 + 2 pixels of gaps, and the widths of
  // "40" and "0".
  int width = lead_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(lead_) + kMarkToNumber;
  for (qsizetype i = 0; i < counts_.size(); ++i) {
    if (i > 0) width += kBetweenCounts;
    width += MarkSize() + kMarkToNumber +
             fontMetrics().horizontalAdvance(QString::number(counts_[i].number));
  }
  return width;
}

QSize CountsLabel::sizeHint() const {
  if (counts_.isEmpty()) return StatusLabel::sizeHint();
  QSize size = minimumSizeHint();
  size.rwidth() += PartsWidth();
  return size;
}

void CountsLabel::paintEvent(QPaintEvent* event) {
  if (counts_.isEmpty()) {
    StatusLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const QRect area = contentsRect();
  int x = area.left();
  const auto paint_text = [&](const QString& text) {
    const int width = fontMetrics().horizontalAdvance(text);
    style()->drawItemText(&painter, QRect(x, area.top(), width, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), text,
                          foregroundRole());
    x += width;
  };
  if (!lead_.isEmpty()) {
    paint_text(lead_);
    x += kMarkToNumber;
  }
  const int mark = MarkSize();
  for (qsizetype i = 0; i < counts_.size(); ++i) {
    if (i > 0) x += kBetweenCounts;
    // Centres the square mark: one of 16 pixels in an area 21 high starts (21 - 16) / 2 = 2 pixels
    // below its top.
    OutcomeMark(counts_[i].mark)
        .paint(&painter, QRect(x, area.top() + (area.height() - mark) / 2, mark, mark));
    x += mark + kMarkToNumber;
    paint_text(QString::number(counts_[i].number));
  }
}

void ShowRunSummary(CountsLabel& label, const RowOutcomes::Counts& counts, std::size_t total) {
  // Left empty, this makes the label paint the sentence. A total of 0 with nothing handled passes
  // the test (0 >= 0) and shows the marks.
  QList<CountsLabel::Count> marks;
  if (counts.handled() >= total) {  // a stopped run says how far it got, in words
    marks = {{RowOutcome::kRenamed, counts.renamed},
             {RowOutcome::kRefused, counts.refused},
             {RowOutcome::kNotFound, counts.not_found}};
  }
  label.Show(RunSummaryText(counts, total), {}, marks);
}

void ShowCheckCount(CountsLabel& label, std::size_t not_found, std::size_t refused) {
  QList<CountsLabel::Count> marks;
  if (not_found > 0) marks.append({RowOutcome::kNotFound, not_found});
  // Added even at 0, so the list is never empty and the arrow is always painted.
  marks.append({RowOutcome::kRefused, refused});
  label.Show(CheckCountText(not_found, refused), QString(QChar(0x2192)), marks);
}

}  // namespace quelvar::ui
