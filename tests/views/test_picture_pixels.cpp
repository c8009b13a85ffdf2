// The pixels the build draws for the window's pictures, and the format they
// are kept in. No window is made here: these tests draw nothing but pictures.
#include "app/fonts.h"
#include "views/pictures.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

using namespace tavrin;

namespace {

QByteArray header(quint32 width, quint32 height)
{
    QByteArray data("TVPX", 4);
    data.resize(16, '\0');
    qToLittleEndian<quint32>(width, data.data() + 4);
    qToLittleEndian<quint32>(height, data.data() + 8);
    return data;
}

} // namespace

class TestPicturePixels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { install_fonts(); }

    void prerendered_pixels_are_the_svg_drawn_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(QStringLiteral(":/prerendered")).entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    // Every pre-rendered picture is its SVG drawn at that size, pixel for
    // pixel, and comes back under the name the program asks for.
    void prerendered_pixels_are_the_svg_drawn()
    {
        QFETCH(QString, file);
        static const QRegularExpression name(QStringLiteral("^(\\w+?)_(\\d+)x(\\d+)(_keep)?\\.argb$"));
        const auto m = name.match(file);
        QVERIFY2(m.hasMatch(), qPrintable(file));
        const QString svg = QStringLiteral(":/pictures/%1.svg").arg(m.captured(1));
        const QSize size(m.captured(2).toInt(), m.captured(3).toInt());
        const bool keep = !m.captured(4).isEmpty();
        QCOMPARE(prerendered_path(svg, size, keep), QStringLiteral(":/prerendered/") + file);

        const QImage stored = prerendered_picture(svg, size, keep);
        QCOMPARE(stored.size(), size);
        const QImage drawn = render_picture(svg, size, keep);
        QCOMPARE(stored.format(), drawn.format());
        QCOMPARE(stored, drawn);
    }

    // A size the build did not draw (a screen scaled by 125 %) is drawn from
    // the SVG, and the same each time it is asked for.
    void an_unforeseen_size_is_drawn_from_the_svg()
    {
        const QString svg = QStringLiteral(":/pictures/mode_table.svg");
        const QSize size(623, 116);
        QVERIFY(prerendered_picture(svg, size, false).isNull());
        const QImage image = picture_pixels(svg, size, false);
        QCOMPARE(image, render_picture(svg, size, false));
        QCOMPARE(picture_pixels(svg, size, false).cacheKey(), image.cacheKey());
    }

    void a_resource_that_is_no_svg_draws_nothing()
    {
        QVERIFY(render_picture(QStringLiteral(":/pictures/none.svg"), QSize(10, 10), false).isNull());
        QVERIFY(picture_pixels(QStringLiteral(":/pictures/none.svg"), QSize(10, 10), false).isNull());
    }

    // Transparent, half-covered and opaque pixels survive the trip.
    void pixels_come_back_as_stored()
    {
        QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setPixel(0, 0, qRgba(10, 20, 30, 40));
        image.setPixel(2, 1, qRgba(200, 100, 50, 255));
        image.setPixel(1, 1, qPremultiply(qRgba(255, 128, 0, 128)));
        const QByteArray data = encode_pixels(image);
        QCOMPARE(data.size(), 16 + 3 * 2 * 4);
        QCOMPARE(decode_pixels(data), image);
    }

    void broken_data_gives_no_picture_data()
    {
        QTest::addColumn<QByteArray>("data");
        QByteArray one_pixel = header(1, 1) + QByteArray(4, '\x7f');
        QByteArray wrong_magic = one_pixel;
        wrong_magic[0] = 'X';
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header cut short") << header(1, 1).left(10);
        QTest::newRow("another format") << wrong_magic;
        QTest::newRow("a pixel missing") << header(2, 1) + QByteArray(4, '\x7f');
        QTest::newRow("a pixel too many") << one_pixel + QByteArray(4, '\x7f');
        QTest::newRow("no width") << header(0, 1);
        QTest::newRow("sides whose product overflows") << header(0x10000, 0x10000) + QByteArray(4, '\0');
    }

    void broken_data_gives_no_picture()
    {
        QFETCH(QByteArray, data);
        QVERIFY(decode_pixels(data).isNull());
    }
};

QTEST_MAIN(TestPicturePixels)
#include "test_picture_pixels.moc"
