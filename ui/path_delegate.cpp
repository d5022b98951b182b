#include "ui/path_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "ui/path_list_model.h"

namespace quelvar::ui {

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
#ifdef Q_OS_WIN
  const qsizetype last_separator = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
#else
  const qsizetype last_separator = path.lastIndexOf('/');
#endif
  const QString name = path.mid(last_separator);  // with its separator, or all of a bare name
  const int name_width = metrics.horizontalAdvance(name);
  const int folders_width = width - name_width;
  const QString ellipsis(QChar(0x2026));
  if (last_separator <= 0 || folders_width < metrics.horizontalAdvance(ellipsis)) {
    return metrics.elidedText(path, Qt::ElideMiddle, width);
  }
  // elidedText gives nothing when not even its ellipsis fits; the folders are then all of it.
  const QString folders =
      metrics.elidedText(path.left(last_separator), Qt::ElideMiddle, folders_width);
  return (folders.isEmpty() ? ellipsis : folders) + name;
}

QSize PathDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (row_height_ < 0 || option.font != measured_font_) {
    row_height_ = QStyledItemDelegate::sizeHint(option, index).height();
    measured_font_ = option.font;
  }
  return {0, row_height_};
}

void PathDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  QStyleOptionViewItem item(option);
  initStyleOption(&item, index);
  const QWidget* widget = option.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // The style keeps a margin on either side of the text inside its rectangle.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                              .adjusted(margin, 0, -margin, 0);
  const QString new_name = index.data(PathListModel::NewNameRole).toString();
  if (new_name.isNull()) {
    item.text = ElidePath(item.text, item.fontMetrics, text_rect.width());
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    return;
  }
  // The new name follows the path; when both do not fit, the path keeps at least half the row.
  const QString arrow = QStringLiteral("  \u2192 ");
  const int wanted = item.fontMetrics.horizontalAdvance(arrow + new_name);
  item.text = ElidePath(item.text, item.fontMetrics,
                        std::max(text_rect.width() - wanted, text_rect.width() / 2));
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  const QRect rest = text_rect.adjusted(item.fontMetrics.horizontalAdvance(item.text), 0, 0, 0);
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  painter->save();
  painter->setFont(item.font);
  painter->setPen(
      option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
  painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    arrow + ElidePath(new_name, item.fontMetrics,
                                      rest.width() - item.fontMetrics.horizontalAdvance(arrow)));
  painter->restore();
}

}  // namespace quelvar::ui
