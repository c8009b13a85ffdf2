#pragma once

#include <QDir>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QTextObjectInterface>
#include <map>
#include <memory>

class QSvgRenderer;
class QTextDocument;

namespace tavrin::guide {

// Draws the pictures of the guide in place of Qt's own image handler: PNG
// snapshots at their full resolution (the PDF keeps every pixel, however small
// the picture is on paper), SVG pictures as vectors. A picture's name is a
// path relative to the guide's source, or "snapshots/<file>" for a snapshot
// of the window made by the build; after '#' it may carry
//   crop=x,y,w,h   the part of the picture to show, in its pixels
//   width=N        its width on paper in millimetres
// Without a width, a snapshot is drawn at snapshot_scale millimetres per
// pixel and an SVG at its own size; nothing is drawn wider than the text.
class GuidePictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // device_per_mm: device units of the document's paint device per millimetre.
    GuidePictures(const QDir& source_folder, const QDir& snapshot_folder, qreal device_per_mm,
                  qreal text_width);
    ~GuidePictures() override;

    // Loads every picture the document names; the problems found, one per line.
    QStringList load(QTextDocument& document);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    static constexpr qreal snapshot_scale = 0.171; // mm per snapshot pixel: about 150 dpi on paper

private:
    struct Picture {
        QImage image;                      // a snapshot or another raster picture
        std::shared_ptr<QSvgRenderer> svg; // or a vector picture
        QSizeF size;                       // on paper, in device units
    };
    // The picture of a name, or a problem.
    QString load_one(const QString& name);

    QDir source_folder_;
    QDir snapshot_folder_;
    qreal device_per_mm_;
    qreal text_width_;
    std::map<QString, Picture> pictures_;
};

} // namespace tavrin::guide
