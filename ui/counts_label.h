// CountsLabel: counts in the status bar, painted as the rows' marks with their numbers.
#pragma once

#include <QList>
#include <QString>
#include <cstddef>

#include "ui/row_outcomes.h"
#include "ui/status_label.h"

namespace quelvar::ui {

// Shows a sentence of counts ("1675 renamed · 40 refused · 0 not found") by painting a lead (if
// any) and, for each count, the mark its rows carry followed by the number, so that every number
// stays readable at the window's size in every language. text(), the tool tip and the accessible
// description are the whole sentence. Without counts the sentence itself is painted, shortened
// like any status text where the bar is too narrow.
class CountsLabel : public StatusLabel {
  Q_OBJECT

 public:
  struct Count {
    RowOutcome mark;
    std::size_t number;
  };

  explicit CountsLabel(QWidget* parent = nullptr);

  void Show(const QString& sentence, const QString& lead, const QList<Count>& counts);

  // What is painted, in order: the lead, if any, then each number ("1675", "40", "0"); empty
  // when the sentence is painted.
  QStringList PaintedParts() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int MarkSize() const;
  int PartsWidth() const;

  QString lead_;
  QList<Count> counts_;
};

// The summary of a run that handled `counts` of `total` files: "5 renamed · 1 refused · 0 not
// found" as the three marks with their numbers, or "Stopped after 12 of 60000" in words.
void ShowRunSummary(CountsLabel& label, const RowOutcomes::Counts& counts, std::size_t total);

// The check's count: what pressing Rename now would do ("1675 not found · 40 would be refused"),
// painted as an arrow, as the rows show their new names, then the marks with their numbers.
void ShowCheckCount(CountsLabel& label, std::size_t not_found, std::size_t refused);

}  // namespace quelvar::ui
