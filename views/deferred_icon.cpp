#include "views/deferred_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace tavrin {

namespace {

// The icon made on first use; copies of the engine (QIcon detaches by
// cloning it) share it, so it is made once.
struct Deferred {
    std::function<QIcon()> make;
    QIcon icon;
    bool made = false;

    const QIcon& get()
    {
        if (!made) {
            icon = make();
            made = true;
            make = nullptr;
        }
        return icon;
    }
};

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<Deferred> deferred) : deferred_(std::move(deferred)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        deferred_->get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // On a dense screen QIcon asks its engine in device pixels and the real
    // icon answers in logical ones.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = qApp->devicePixelRatio();
        if (!(dpr > 1.0))
            return deferred_->get().actualSize(size, mode, state);
        const QSize logical(qRound(size.width() / dpr), qRound(size.height() / dpr));
        return deferred_->get().actualSize(logical, mode, state) * dpr;
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return deferred_->get().pixmap(size, 1.0, mode, state);
    }
    // QIcon asks for a pixmap of size device pixels at scale device pixels per
    // logical pixel; the real icon is asked the same in its own terms.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QSize logical(qRound(size.width() / scale), qRound(size.height() / scale));
        return deferred_->get().pixmap(logical, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return deferred_->get().availableSizes(mode, state);
    }
    QString iconName() override { return deferred_->get().name(); }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("tavrin-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(deferred_); }

private:
    std::shared_ptr<Deferred> deferred_;
};

} // namespace

QIcon deferred_icon(std::function<QIcon()> make)
{
    auto deferred = std::make_shared<Deferred>();
    deferred->make = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(deferred)));
}

} // namespace tavrin
