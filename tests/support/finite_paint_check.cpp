/*
 * Renders a widget onto an off-screen paint device whose engine checks each coordinate it is given
 * for NaN or infinity, and reports the first kind of drawing that had one. CheckingDevice owns a
 * CheckingEngine and reports its size and a 96 dpi, 32-bit screen, so QWidget::render can paint
 * onto it like onto a window. Because the engine claims no features, the painter reduces shapes to
 * device coordinates before the draw calls arrive. non_finite_paint builds the device at the
 * widget's size, renders, and returns the engine's problem text, which stays empty while every
 * coordinate checked is finite.
 */
#include "support/finite_paint_check.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <QWidget>

#include <cmath>

namespace tavrin {

namespace {

bool finite(qreal v)
{
    return std::isfinite(v);
}

bool finite(const QPointF& p)
{
    return finite(p.x()) && finite(p.y());
}

// A rectangle passes only when its corner and both of its sizes are finite: a finite corner with a
// NaN width still fails.
bool finite(const QRectF& r)
{
    return finite(r.x()) && finite(r.y()) && finite(r.width()) && finite(r.height());
}

// Claims no features, so that the painter itself transforms every shape
// into device coordinates and hands on polygons and lines: what arrives here
// is what a screen or a printer would be asked to draw.
class CheckingEngine : public QPaintEngine {
public:
    CheckingEngine() : QPaintEngine(PaintEngineFeatures()) {}

    // The first offending kind of drawing, for example "a line". It stays empty while all checks
    // pass, and later offences never overwrite it.
    QString problem;

    // Opening and closing always succeed, so rendering onto the device never stops early.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only the parts the painter marks as changed are checked. A transformation is checked through
    // all nine entries, the perspective row included. A clip path is checked only through its
    // bounding rectangle.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform) {
            const QTransform t = state.transform();
            for (qreal v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
                if (!finite(v))
                    note(QStringLiteral("a transformation"));
        }
        if ((state.state() & DirtyClipPath) && !finite(state.clipPath().boundingRect()))
            note(QStringLiteral("a clip path"));
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            if (!finite(rects[i]))
                note(QStringLiteral("a rectangle"));
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            if (!finite(lines[i].p1()) || !finite(lines[i].p2()))
                note(QStringLiteral("a line"));
    }
    void drawEllipse(const QRectF& r) override
    {
        if (!finite(r))
            note(QStringLiteral("an ellipse"));
    }
    // Each element of the path is checked, curve control points included, since any of them can
    // carry a NaN into the drawing.
    void drawPath(const QPainterPath& path) override
    {
        for (int i = 0; i < path.elementCount(); ++i)
            if (!finite(QPointF(path.elementAt(i))))
                note(QStringLiteral("a path"));
    }
    void drawPoints(const QPointF* points, int count) override
    {
        for (int i = 0; i < count; ++i)
            if (!finite(points[i]))
                note(QStringLiteral("a point"));
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        for (int i = 0; i < count; ++i)
            if (!finite(points[i]))
                note(QStringLiteral("a polygon"));
    }
    // Both the target rectangle and the source rectangle within the pixmap are checked.
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF& sr) override
    {
        if (!finite(r) || !finite(sr))
            note(QStringLiteral("a pixmap"));
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (!finite(r) || !finite(sr))
            note(QStringLiteral("an image"));
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF& s) override
    {
        if (!finite(r) || !finite(s))
            note(QStringLiteral("a tiled pixmap"));
    }
    // Only the text's position is checked. The text is quoted so that a failing test names the
    // label that went wrong.
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        if (!finite(p))
            note(QStringLiteral("the text \"%1\"").arg(item.text()));
    }

private:
    // Keeps only the first report, so the message points at the earliest bad drawing rather than
    // the last.
    void note(const QString& what)
    {
        if (problem.isEmpty())
            problem = what;
    }
};

class CheckingDevice : public QPaintDevice {
public:
    explicit CheckingDevice(QSize size) : size_(size) {}

    // engine_ is mutable because paintEngine() is const yet must hand out an engine that can
    // record problems.
    QPaintEngine* paintEngine() const override { return &engine_; }
    CheckingEngine& engine() const { return engine_; }

protected:
    // Reports a 96 dpi screen. Millimetres are pixels × 25.4 / 96, worked out in integers as × 254
    // / 960; a 960 px width gives 254 mm.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a pixel ratio of 1, the scaled ratio is the scale factor itself.
            return int(devicePixelRatioFScale());
        }
        // Any metric not listed above reads as 0.
        return 0;
    }

private:
    QSize size_;
    mutable CheckingEngine engine_;
};

} // namespace

QString non_finite_paint(QWidget& widget)
{
    // A widget with no width or height is widened to at least 1 px each way, so a 0×30 widget gets
    // a 1×30 device.
    CheckingDevice device(widget.size().expandedTo(QSize(1, 1)));
    widget.render(&device);
    return device.engine().problem;
}

} // namespace tavrin
