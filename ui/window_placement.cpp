#include "ui/window_placement.h"

#include <algorithm>

namespace quelvar::ui {
namespace {

// The start of a span of `size` placed at `start` within [low, low + room).
int FitSpan(int start, int size, int low, int room) {
  if (size > room) return low + (room - size) / 2;
  return std::clamp(start, low, low + room - size);
}

}  // namespace

QPoint FitOnScreen(const QRect& frame, const QRect& available) {
  return {FitSpan(frame.x(), frame.width(), available.x(), available.width()),
          FitSpan(frame.y(), frame.height(), available.y(), available.height())};
}

}  // namespace quelvar::ui
