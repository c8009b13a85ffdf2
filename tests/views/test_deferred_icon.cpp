#include "views/deferred_icon.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using tavrin::deferred_icon;

class TestDeferredIcon : public QObject {
    Q_OBJECT
private slots:
    // A button on a hidden page holds the icon without making it; the first
    // look at it makes the real icon, once for the icon and all its copies.
    void makes_the_real_icon_once_on_first_use()
    {
        int made = 0;
        const QIcon icon = deferred_icon([&made] {
            ++made;
            return QApplication::style()->standardIcon(QStyle::SP_MediaPlay);
        });
        QPushButton button(icon, QStringLiteral("Lejátszás"));
        const QIcon copy = button.icon();
        QVERIFY(!icon.isNull());
        QVERIFY(!copy.isNull());
        QCOMPARE(made, 0);

        QVERIFY(!copy.pixmap(16).isNull());
        QVERIFY(!icon.pixmap(32).isNull());
        QCOMPARE(made, 1);
    }

    void draws_like_the_real_icon_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("mode");
        QTest::newRow("16 px") << 16 << 1.0 << int(QIcon::Normal);
        QTest::newRow("20 px, between the icon's sizes") << 20 << 1.0 << int(QIcon::Normal);
        QTest::newRow("disabled button") << 16 << 1.0 << int(QIcon::Disabled);
        QTest::newRow("dense screen") << 16 << 2.0 << int(QIcon::Normal);
        QTest::newRow("dense screen, disabled") << 16 << 2.0 << int(QIcon::Disabled);
        QTest::newRow("scaled screen") << 16 << 1.5 << int(QIcon::Normal);
    }

    // What a button draws (its pixmap at the screen's pixel ratio) and how big
    // the icon says it is are the real icon's, pixel for pixel.
    void draws_like_the_real_icon()
    {
        QFETCH(int, side);
        QFETCH(qreal, dpr);
        QFETCH(int, mode);
        const QIcon real = QApplication::style()->standardIcon(QStyle::SP_MediaSkipForward);
        const QIcon deferred = deferred_icon([real] { return real; });
        const QSize size(side, side);
        const auto m = QIcon::Mode(mode);

        const QPixmap want = real.pixmap(size, dpr, m);
        const QPixmap got = deferred.pixmap(size, dpr, m);
        QVERIFY(!want.isNull());
        QCOMPARE(got.devicePixelRatio(), want.devicePixelRatio());
        QCOMPARE(got.toImage(), want.toImage());
        QCOMPARE(deferred.actualSize(size, m), real.actualSize(size, m));
        QCOMPARE(deferred.availableSizes(m), real.availableSizes(m));
    }
};

QTEST_MAIN(TestDeferredIcon)
#include "test_deferred_icon.moc"
