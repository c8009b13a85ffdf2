/*
 * Pictures reach the program by two routes. One is pixels the build stored in the TVPX raw format,
 * found under the path prerendered_path gives. The other, when none are stored, is rendering the
 * SVG with Qt's renderer and keeping the result in a static table. picture_pixels tries the stored
 * pixels first. encode_pixels and decode_pixels write and read the raw format.
 */
#include "views/pictures.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstring>

namespace tavrin {

namespace {

// Header layout: bytes 0–3 are this tag, 4–7 the width, 8–11 the height. encode_pixels leaves
// bytes 12–15 as its zero fill.
constexpr char magic[4] = {'T', 'V', 'P', 'X'};
constexpr qsizetype header_size = 16;
// Larger than any picture a screen could want; guards the size arithmetic.
constexpr quint32 largest_side = 16384;

} // namespace

QImage render_picture(const QString& svg_resource, QSize pixel_size, bool keep_proportions)
{
    QSvgRenderer renderer(svg_resource);
    if (!renderer.isValid())
        return QImage();
    // A new QImage holds undefined pixels, so it is cleared before the SVG is painted over it.
    QImage image(pixel_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF target(QPointF(0, 0), QSizeF(pixel_size));
    if (keep_proportions) {
        QSizeF natural = renderer.defaultSize();
        // For example, an SVG 200x100 by default, asked for at 64x64, scales to 64x32 and is
        // placed at (0, 16).
        natural.scale(target.size(), Qt::KeepAspectRatio);
        target = QRectF(
            QPointF((pixel_size.width() - natural.width()) / 2, (pixel_size.height() - natural.height()) / 2),
            natural);
    }
    renderer.render(&p, target);
    return image;
}

QString prerendered_path(const QString& svg_resource, QSize pixel_size, bool keep_proportions)
{
    // Only the complete base name is kept. For example, ":/icons/play.svg" at 32x32 gives
    // ":/prerendered/play_32x32.argb", or "play_32x32_keep.argb" with keep_proportions.
    return QStringLiteral(":/prerendered/%1_%2x%3%4.argb")
        .arg(QFileInfo(svg_resource).completeBaseName())
        .arg(pixel_size.width())
        .arg(pixel_size.height())
        .arg(keep_proportions ? QStringLiteral("_keep") : QString());
}

QImage prerendered_picture(const QString& svg_resource, QSize pixel_size, bool keep_proportions)
{
    const QResource resource(prerendered_path(svg_resource, pixel_size, keep_proportions));
    if (!resource.isValid())
        return QImage();
    QImage image = decode_pixels(resource.uncompressedData());
    // Stored pixels of another size count as none, so the caller falls back to rendering.
    return image.size() == pixel_size ? image : QImage();
}

QImage picture_pixels(const QString& svg_resource, QSize pixel_size, bool keep_proportions)
{
    // Stored pixels are not put in the table below; the resource is read and decoded again at each
    // call.
    if (QImage image = prerendered_picture(svg_resource, pixel_size, keep_proportions); !image.isNull())
        return image;
    // The same picture at the same size stands on several pages.
    static QHash<QString, QImage> drawn;
    // The prerendered path serves as the table key. A null render is stored as well, so an
    // unreadable SVG is parsed only once for each size.
    const QString key = prerendered_path(svg_resource, pixel_size, keep_proportions);
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.insert(key, render_picture(svg_resource, pixel_size, keep_proportions));
    return *it;
}

QByteArray encode_pixels(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The size is computed in qsizetype rather than int: a 64x64 picture needs 16 + 64·64·4 =
    // 16400 bytes, and the data starts zeroed.
    QByteArray data(header_size + qsizetype(argb.width()) * argb.height() * 4, '\0');
    char* out = data.data();
    std::memcpy(out, magic, sizeof magic);
    qToLittleEndian<quint32>(quint32(argb.width()), out + 4);
    qToLittleEndian<quint32>(quint32(argb.height()), out + 8);
    out += header_size;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        // Each row is read through its own scan line, so the image's stride need not equal
        // width·4.
        qToLittleEndian<quint32>(row, argb.width(), out);
        out += qsizetype(argb.width()) * 4;
    }
    return data;
}

QImage decode_pixels(QByteArray data)
{
    // The data must at least hold a header and begin with the tag.
    if (data.size() < header_size || std::memcmp(data.constData(), magic, sizeof magic) != 0)
        return QImage();
    const quint32 width = qFromLittleEndian<quint32>(data.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(data.constData() + 8);
    // The side limit keeps width·height·4 at no more than 1 GiB, so the product fits and the int
    // casts below hold. The length must match exactly, so trailing bytes are refused.
    if (width == 0 || height == 0 || width > largest_side || height > largest_side ||
        data.size() != header_size + qsizetype(width) * height * 4)
        return QImage();
    // On a little-endian machine the stored numbers already have the in-memory layout of
    // Format_ARGB32_Premultiplied, so the bytes are used where they stand.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // Pixels are read as 32-bit numbers: an uncompressed resource may
        // stand at any address, and is copied to one that suits.
        if (quintptr(data.constData() + header_size) % alignof(quint32) != 0)
            data = QByteArray(data.constData(), data.size());
        // The image reads the pixels where they stand; the data lives as long as it.
        auto* owner = new QByteArray(std::move(data));
        // A line stride of width·4 matches the stored rows, which carry no padding.
        return QImage(
            reinterpret_cast<const uchar*>(owner->constData() + header_size), int(width), int(height),
            qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied,
            [](void* p) { delete static_cast<QByteArray*>(p); }, owner);
    } else {
        // On a big-endian machine each row is copied into a fresh image, swapping its bytes.
        QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        const char* in = data.constData() + header_size;
        for (int y = 0; y < image.height(); ++y) {
            qFromLittleEndian<quint32>(in, image.width(), image.scanLine(y));
            in += qsizetype(width) * 4;
        }
        return image;
    }
}

} // namespace tavrin
