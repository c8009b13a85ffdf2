/*
 * A widget that paints one picture from picture_pixels at its size in device pixels, keeping the
 * pixmap until that size changes. Also builds cached button icons from 32- and 64-pixel renders,
 * once for each resource.
 */
#include "views/image_box.h"

#include "views/pictures.h"

#include <QHash>
#include <QIcon>
#include <QPainter>

namespace tavrin {

ImageBox::ImageBox(const QString& svg_resource, QWidget* parent, bool keep_proportions)
    : QWidget(parent), resource_(svg_resource), keep_proportions_(keep_proportions)
{
}

const QPixmap& ImageBox::pixmap() const
{
    const qreal dpr = devicePixelRatioF();
    const QSize want = size() * dpr;
    // cache_.size() is in device pixels, so it is compared with want and not with size(). A
    // zero-sized box wants 0x0, which the empty cache already matches, so nothing is drawn.
    if (cache_.size() == want)
        return cache_;
    QImage image = picture_pixels(resource_, want, keep_proportions_);
    if (image.isNull()) {
        image = QImage(want, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    cache_ = QPixmap::fromImage(std::move(image));
    // A 100x50 box at ratio 2 gets a 200x100 pixmap, which drawPixmap then lays over the box's
    // 100x50 logical pixels.
    cache_.setDevicePixelRatio(dpr);
    return cache_;
}

void ImageBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap());
}

QIcon svg_icon(const QString& svg_resource)
{
    // Each glyph serves several buttons, so its icon is made once, at the
    // button size and at twice that for dense screens.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(svg_resource);
    if (it != icons.end())
        return *it;
    QIcon icon;
    for (int side : {32, 64}) {
        const QImage image = picture_pixels(svg_resource, QSize(side, side), false);
        // A size that yields no image is skipped; if both do, the icon stays null and is still
        // cached.
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return *icons.insert(svg_resource, icon);
}

} // namespace tavrin
