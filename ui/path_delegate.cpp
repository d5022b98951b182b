#include "ui/path_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "ui/path_list_model.h"

namespace quelvar::ui {

qsizetype FileNameStart(const QString& path) {
#ifdef Q_OS_WIN
  return std::max(path.lastIndexOf('\\'), path.lastIndexOf('/')) + 1;
#else
  return path.lastIndexOf('/') + 1;
#endif
}

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype last_separator = FileNameStart(path) - 1;
  const QString name = path.mid(last_separator);  // with its separator, or all of a bare name
  const int name_width = metrics.horizontalAdvance(name);
  const int folders_width = width - name_width;
  const QString ellipsis(QChar(0x2026));
  if (last_separator <= 0) return metrics.elidedText(path, Qt::ElideMiddle, width);
  if (folders_width < metrics.horizontalAdvance(ellipsis)) {
    // The name alone is too wide: the folders are an ellipsis, and the name keeps its start and
    // its end.
    const QString shortened_name =
        metrics.elidedText(name, Qt::ElideMiddle, width - metrics.horizontalAdvance(ellipsis));
    return shortened_name.isEmpty() ? metrics.elidedText(path, Qt::ElideMiddle, width)
                                    : ellipsis + shortened_name;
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
  // The new name follows the path. When both do not fit, the path's folders give way first,
  // then the new name down to a quarter of the row (its end, the new extension, stays in view),
  // then the file name.
  const QString arrow = QStringLiteral("  \u2192 ");
  const QFontMetrics& metrics = item.fontMetrics;
  const int width = text_rect.width();
  const int wanted = metrics.horizontalAdvance(arrow + new_name);
  const int name_needs =
      metrics.horizontalAdvance(QChar(0x2026) + item.text.mid(FileNameStart(item.text) - 1));
  const int path_width = std::max(width - wanted, std::min(name_needs, width - width / 4));
  item.text = ElidePath(item.text, metrics, path_width);
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  const QRect rest = text_rect.adjusted(metrics.horizontalAdvance(item.text), 0, 0, 0);
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  painter->save();
  painter->setFont(item.font);
  painter->setPen(
      option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
  painter->drawText(
      rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
      arrow + ElidePath(new_name, metrics, rest.width() - metrics.horizontalAdvance(arrow)));
  painter->restore();
}

}  // namespace quelvar::ui
