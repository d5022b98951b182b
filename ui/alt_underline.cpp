#include "ui/alt_underline.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace quelvar::ui {
namespace {

// The application's style, but for the captions' texts, which it underlines while `held`.
class UnderlineStyle : public QProxyStyle {
 public:
  bool held = false;
  QHash<QString, int> letters;  // each caption's text, and the index of its key's letter

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text,
                    QPalette::ColorRole role = QPalette::NoRole) const override {
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    const auto letter = letters.constFind(text);
    if (!held || letter == letters.constEnd()) return;
    // A line of the text's colour below the letter, where the font puts its underline; the text
    // itself is drawn exactly as without it.
    const QFontMetrics metrics = painter->fontMetrics();
    const QRect shown = itemTextRect(metrics, rect, flags, enabled, text);
    const int left = shown.left() + metrics.horizontalAdvance(text.left(*letter));
    const int width = metrics.horizontalAdvance(text.mid(*letter, 1));
    const int y = shown.top() + metrics.ascent() + metrics.underlinePos();
    const QColor colour =
        role == QPalette::NoRole
            ? painter->pen().color()
            : palette.color(enabled ? QPalette::Active : QPalette::Disabled, role);
    painter->save();
    painter->setPen(QPen(colour, metrics.lineWidth()));
    painter->drawLine(left, y, left + width - 1, y);
    painter->restore();
  }
};

// Watches every key press and release of the application for Alt; a window that loses the
// focus while Alt is down never sees its release, so that ends the underline too.
class AltWatcher : public QObject {
 public:
  AltWatcher(QObject* parent, UnderlineStyle* style, QList<QPointer<QWidget>> captions)
      : QObject(parent), style_(style), captions_(std::move(captions)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride: {
        // The press and release of Alt itself carry the modifiers of before or after them,
        // depending on the platform.
        const auto* key = static_cast<QKeyEvent*>(event);
        Show(key->key() == Qt::Key_Alt ? event->type() != QEvent::KeyRelease
                                       : (key->modifiers() & Qt::AltModifier) != 0);
        break;
      }
      case QEvent::ApplicationDeactivate:
      case QEvent::WindowDeactivate:
        Show(false);
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Show(bool held) {
    if (held == style_->held) return;
    style_->held = held;
    for (QWidget* caption : captions_) {
      if (caption != nullptr) caption->update();
    }
  }

  UnderlineStyle* style_;
  QList<QPointer<QWidget>> captions_;
};

}  // namespace

void UnderlineWhileAltHeld(QWidget* window, const QList<QPair<QWidget*, QChar>>& captions) {
  auto* style = new UnderlineStyle;
  style->setParent(window);
  QList<QPointer<QWidget>> widgets;
  for (const auto& [widget, key] : captions) {
    const QString text = widget->property("text").toString();
    qsizetype letter = text.indexOf(key);
    if (letter < 0) letter = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (letter >= 0) style->letters.insert(text, static_cast<int>(letter));
    widget->setStyle(style);
    widgets << widget;
  }
  new AltWatcher(window, style, std::move(widgets));
}

}  // namespace quelvar::ui
