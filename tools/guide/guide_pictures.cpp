/*
 * Loads every picture a document names and then acts as its image handler. load() walks each image
 * fragment, parses the options after '#', reads the SVG or raster file, applies the crop and works
 * out the size on paper in device units. Each result is stored in a map keyed by the full name,
 * options included. intrinsicSize() and drawObject() only look names up in that map, so load()
 * must run before the layout asks for them. A name that was never loaded gets an empty size and
 * draws nothing.
 */
#include "tools/guide/guide_pictures.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextFragment>

namespace tavrin::guide {

namespace {

// When several options are bad, each one overwrites problem, so only the last one is reported.
struct PictureName {
    QString path;
    QRect crop;         // empty: the whole picture
    qreal width_mm = 0; // 0: the natural width
    QString problem;
};

// For "a.png#crop=0,0,10,20&width=50": path "a.png", crop (0,0,10,20), width 50 mm. Without '#',
// left(-1) keeps the whole name as the path.
PictureName parse_name(const QString& name)
{
    PictureName parsed;
    const qsizetype hash = name.indexOf(u'#');
    parsed.path = name.left(hash);
    if (hash < 0)
        return parsed;
    for (const QString& option : name.mid(hash + 1).split(u'&', Qt::SkipEmptyParts)) {
        // The value is everything after the first '='; an option with no '=' has an empty value,
        // which crop and width then reject.
        const QString key = option.section(u'=', 0, 0);
        const QString value = option.section(u'=', 1);
        if (key == QLatin1String("crop")) {
            const QStringList numbers = value.split(u',');
            // ok turns false at the first count other than 4 or the first non-integer. Negative x
            // or y pass here; load_one rejects any crop outside the picture.
            bool ok = numbers.size() == 4;
            int v[4] = {};
            for (int i = 0; ok && i < 4; ++i)
                v[i] = numbers[i].toInt(&ok);
            if (!ok || v[2] <= 0 || v[3] <= 0)
                parsed.problem = QStringLiteral("bad crop '%1' (x,y,w,h in pixels)").arg(value);
            else
                parsed.crop = QRect(v[0], v[1], v[2], v[3]);
        } else if (key == QLatin1String("width")) {
            bool ok = false;
            parsed.width_mm = value.toDouble(&ok);
            if (!ok || parsed.width_mm <= 0)
                parsed.problem = QStringLiteral("bad width '%1' (millimetres)").arg(value);
        } else {
            parsed.problem = QStringLiteral("unknown option '%1'").arg(key);
        }
    }
    return parsed;
}

} // namespace

GuidePictures::GuidePictures(const QDir& source_folder, const QDir& snapshot_folder, qreal device_per_mm,
                             qreal text_width)
    : source_folder_(source_folder), snapshot_folder_(snapshot_folder), device_per_mm_(device_per_mm),
      text_width_(text_width)
{
}

GuidePictures::~GuidePictures() = default;

QStringList GuidePictures::load(QTextDocument& document)
{
    QStringList problems;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            // A name already loaded is skipped. A name that failed is never stored, so each place
            // it appears is tried again and reported again.
            if (pictures_.count(name))
                continue;
            const QString problem = load_one(name);
            if (!problem.isEmpty())
                problems << QStringLiteral("%1: %2").arg(name, problem);
        }
    }
    return problems;
}

QString GuidePictures::load_one(const QString& name)
{
    const PictureName parsed = parse_name(name);
    if (!parsed.problem.isEmpty())
        return parsed.problem;
    const QString snapshot_prefix = QStringLiteral("snapshots/");
    // "snapshots/main.png" is read from the snapshot folder as main.png; any other path is
    // relative to the guide's source folder.
    const QString file = parsed.path.startsWith(snapshot_prefix)
                             ? snapshot_folder_.filePath(parsed.path.mid(snapshot_prefix.size()))
                             : source_folder_.filePath(parsed.path);

    Picture picture;
    QSizeF natural_mm;
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        picture.svg = std::make_shared<QSvgRenderer>(file);
        if (!picture.svg->isValid())
            return QStringLiteral("cannot read the SVG file %1").arg(file);
        if (!parsed.crop.isEmpty())
            return QStringLiteral("an SVG picture cannot be cropped");
        // The pictures are drawn for a 96 dpi screen.
        natural_mm = QSizeF(picture.svg->defaultSize()) * (25.4 / 96.0);
    } else {
        if (!picture.image.load(file))
            return QStringLiteral("cannot read the picture %1").arg(file);
        if (!parsed.crop.isEmpty()) {
            // The whole crop rectangle must lie inside the picture, so a crop that overhangs it by
            // even one pixel is refused.
            if (!picture.image.rect().contains(parsed.crop))
                return QStringLiteral("the crop lies outside the %1 x %2 picture")
                    .arg(picture.image.width())
                    .arg(picture.image.height());
            picture.image = picture.image.copy(parsed.crop);
        }
        // An 800 x 600 snapshot is 136.8 x 102.6 mm at 0.171 mm per pixel.
        natural_mm = QSizeF(picture.image.size()) * snapshot_scale;
    }
    // The width (the option's, or else the natural one) is converted to device units and capped at
    // the text width. The height keeps the natural aspect ratio: 100 x 50 mm natural with width=80
    // gives 80 x 40 mm.
    qreal width = (parsed.width_mm > 0 ? parsed.width_mm : natural_mm.width()) * device_per_mm_;
    width = std::min(width, text_width_);
    picture.size = QSizeF(width, width * natural_mm.height() / natural_mm.width());
    pictures_.emplace(name, std::move(picture));
    return {};
}

QSizeF GuidePictures::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    const auto it = pictures_.find(format.toImageFormat().name());
    // A name missing from the map yields an empty size.
    return it == pictures_.end() ? QSizeF() : it->second.size;
}

void GuidePictures::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                               const QTextFormat& format)
{
    const auto it = pictures_.find(format.toImageFormat().name());
    if (it == pictures_.end())
        return;
    const Picture& picture = it->second;
    if (picture.svg) {
        picture.svg->render(painter, rect);
    } else {
        painter->save();
        // Text in a snapshot must stay sharp: no JPEG compression in the PDF.
        painter->setRenderHint(QPainter::LosslessImageRendering);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, picture.image);
        painter->restore();
    }
}

} // namespace tavrin::guide
