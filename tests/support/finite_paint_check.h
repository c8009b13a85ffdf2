#pragma once

#include <QString>

class QWidget;

namespace tavrin {

// Paints a widget, with its children, onto a device that notes every
// coordinate the painter hands on: corners, line ends, polygon points, text
// positions and the transformation. Returns an empty text when all of them
// are finite, else what was painted with a NaN or an infinite coordinate.
QString non_finite_paint(QWidget& widget);

} // namespace tavrin
