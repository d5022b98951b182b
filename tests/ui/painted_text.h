// PaintedText: the texts a widget paints, as it paints them (elided, say), in painting order.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

namespace quelvar::test {

// A paint device that keeps the text of every text item drawn on it and draws nothing else.
class TextRecorder : public QPaintDevice {
 public:
  TextRecorder() : engine_(&texts_) {}

  const QStringList& texts() const { return texts_; }
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 4000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 1 << 24;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(QStringList* texts) : QPaintEngine(AllFeatures), texts_(texts) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { *texts_ << item.text(); }
    Type type() const override { return User; }

   private:
    QStringList* texts_;
  };

  QStringList texts_;
  mutable Engine engine_;
};

// The texts `widget` paints (without its children), in painting order.
inline QStringList PaintedTexts(QWidget* widget) {
  TextRecorder recorder;
  widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return recorder.texts();
}

}  // namespace quelvar::test
