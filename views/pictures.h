#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace tavrin {

// The window's pictures and button glyphs are SVG files in the program's
// resources. Drawing one needs Qt's SVG renderer and, for its words, font
// engines at sizes the window uses nowhere else: the most expensive thing on
// the first page. So the build draws every picture at the sizes the window
// shows it, at one and at two device pixels per pixel, and the program
// carries those pixels (":/prerendered/..."). A size the build did not
// foresee, such as a screen scaled by 125 %, is drawn from the SVG.

// The SVG resource drawn into a transparent image of pixel_size, stretched to
// fill it or, with keep_proportions, centred at its own aspect ratio. A null
// image when the resource is not a readable SVG.
QImage render_picture(const QString& svg_resource, QSize pixel_size, bool keep_proportions);

// Where the build puts a picture's pixels at pixel_size.
QString prerendered_path(const QString& svg_resource, QSize pixel_size, bool keep_proportions);

// The pixels the build drew for the picture at pixel_size; a null image when
// it drew none.
QImage prerendered_picture(const QString& svg_resource, QSize pixel_size, bool keep_proportions);

// The picture at pixel_size: the build's pixels where there are some, else
// drawn from the SVG, once for each size.
QImage picture_pixels(const QString& svg_resource, QSize pixel_size, bool keep_proportions);

// The pre-rendered pixels as stored: a 16-byte header ("TVPX", width and
// height as 32-bit little-endian numbers, 4 bytes kept zero), then the
// premultiplied ARGB pixels row by row, each a 32-bit little-endian number.
// Kept raw so that no image format plugin is needed to read them; the
// resource compiler compresses them.
QByteArray encode_pixels(const QImage& image);
// A null image when the data is not in that format or its size does not add up.
QImage decode_pixels(QByteArray data);

} // namespace tavrin
