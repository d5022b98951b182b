// FitOnScreen: where a window goes so that it is on screen whole.
#pragma once

#include <QPoint>
#include <QRect>

namespace quelvar::ui {

// The top left corner for a window whose frame is `frame` on a screen whose available area is
// `available`: the frame's own corner where the whole frame fits; otherwise moved along each axis
// just enough to fit, and centred along an axis where the frame is larger than the area.
QPoint FitOnScreen(const QRect& frame, const QRect& available);

}  // namespace quelvar::ui
