#pragma once

#include <QPixmap>
#include <QWidget>

namespace tavrin {

// A fixed picture from an SVG resource. It is taken on first paint, at the
// box's size and the screen's pixel ratio, from the pixels the build drew
// (views/pictures.h) or else drawn from the SVG, and the pixmap is kept.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    ImageBox(const QString& svg_resource, QWidget* parent, bool keep_proportions = false);

    QString resource() const { return resource_; }
    bool keeps_proportions() const { return keep_proportions_; }
    // The picture as shown (renders it if it has not been shown yet).
    const QPixmap& pixmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    bool keep_proportions_;
    mutable QPixmap cache_;
};

// An icon drawn from an SVG resource, for buttons.
QIcon svg_icon(const QString& svg_resource);

} // namespace tavrin
