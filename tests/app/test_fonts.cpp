// The window's fonts: bold text that reads as bold, with every Hungarian
// letter whole, in the room the layout was drawn for.
#include "app/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtTest>

#include <algorithm>

using namespace tavrin;

namespace {

const QString wine_bold = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");
const QString built_bold = QStringLiteral(":/fonts/tahoma_bold.ttf");
const QString hungarian_letters = QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");

// One letter in black on white, with room around it.
QImage letter_image(const QFont& font, QChar letter)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(12, 32), QString(letter));
    return image;
}

double coverage(QRgb pixel)
{
    return (255 - qGray(pixel)) / 255.0;
}

double row_ink(const QImage& image, int row)
{
    double ink = 0;
    for (int x = 0; x < image.width(); ++x)
        ink += coverage(image.pixel(x, row));
    return ink;
}

// The ink across the middle of an upright stroke ("l", "I"): its width in
// pixels, whatever the antialiasing spreads it over.
double stem_width(const QFont& font, QChar letter)
{
    const QImage image = letter_image(font, letter);
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        if (row_ink(image, y) > 0.5) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    if (top < 0)
        return 0;
    return row_ink(image, (top + bottom) / 2);
}

// The rows of an accented letter that its base letter leaves empty: the mark.
struct Mark {
    double ink = 0;
    int parts = 0; // separate strokes or dots in the mark's fullest row
};

Mark mark_of(const QFont& font, QChar accented, QChar base)
{
    const QImage with = letter_image(font, accented);
    const QImage without = letter_image(font, base);
    int top_of_base = with.height();
    for (int y = 0; y < without.height() && top_of_base == with.height(); ++y)
        if (row_ink(without, y) > 0.5)
            top_of_base = y;
    Mark mark;
    int fullest = -1;
    double most = 0;
    for (int y = 0; y < top_of_base; ++y) {
        const double ink = row_ink(with, y);
        mark.ink += ink;
        if (ink > most) {
            most = ink;
            fullest = y;
        }
    }
    if (fullest >= 0) {
        double darkest = 0;
        for (int x = 0; x < with.width(); ++x)
            darkest = std::max(darkest, coverage(with.pixel(x, fullest)));
        // A gap shows where the ink falls to well under its darkest.
        bool inside = false;
        for (int x = 0; x < with.width(); ++x) {
            const bool dark = coverage(with.pixel(x, fullest)) > 0.55 * darkest;
            mark.parts += dark && !inside;
            inside = dark;
        }
    }
    return mark;
}

QChar base_of(QChar accented)
{
    // The dot of i would be taken for part of the base letter.
    if (accented == QChar(u'í'))
        return QChar(u'ı');
    return accented.decomposition().isEmpty() ? accented : accented.decomposition().at(0);
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { install_fonts(); }

    // Headlines are set in Times New Roman, or where it is missing in its
    // metric twin Liberation Serif: never in whatever serif fontconfig offers.
    void headlines_are_set_in_times_new_roman_or_its_twin()
    {
        const QFontInfo info(headline_font());
        const bool installed = QFontDatabase::families().contains(QStringLiteral("Times New Roman"));
        QCOMPARE(info.family(),
                 installed ? QStringLiteral("Times New Roman") : QStringLiteral("Liberation Serif"));
        QVERIFY(info.bold());
        QCOMPARE(info.pixelSize(), 21);
    }

    void bold_stems_are_bold_data()
    {
        QTest::addColumn<QFont>("regular");
        QTest::addColumn<QFont>("bold");
        QTest::addColumn<QChar>("letter");
        QFont regular13 = window_font();
        regular13.setPixelSize(13);
        QTest::newRow("labels, 11 px, l") << window_font() << bold_font() << QChar('l');
        QTest::newRow("labels, 11 px, I") << window_font() << bold_font() << QChar('I');
        QTest::newRow("section titles, 13 px, l") << regular13 << section_font() << QChar('l');
        QTest::newRow("section titles, 13 px, I") << regular13 << section_font() << QChar('I');
    }
    void bold_stems_are_bold()
    {
        QFETCH(QFont, regular);
        QFETCH(QFont, bold);
        QFETCH(QChar, letter);
        const double thin = stem_width(regular, letter);
        const double thick = stem_width(bold, letter);
        QVERIFY2(thin > 0.5, qPrintable(QString::number(thin)));
        QVERIFY2(thick >= 1.5 * thin,
                 qPrintable(QStringLiteral("regular %1 px, bold %2 px").arg(thin).arg(thick)));
    }

    // Bold marks are no fainter than regular ones, and the two dots of ö and
    // the two strokes of ő stay apart, so ö and ő can be told from o and
    // from each other at the smallest size.
    void bold_accents_stay_whole_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QChar>("letter");
        for (int pixels : {11, 13})
            for (QChar letter : hungarian_letters)
                QTest::addRow("%d px %s", pixels, qPrintable(QString(letter))) << pixels << letter;
    }
    void bold_accents_stay_whole()
    {
        QFETCH(int, pixels);
        QFETCH(QChar, letter);
        QFont regular = window_font();
        regular.setPixelSize(pixels);
        QFont bold = regular;
        bold.setBold(true);
        const Mark thin = mark_of(regular, letter, base_of(letter));
        const Mark thick = mark_of(bold, letter, base_of(letter));
        QVERIFY2(thin.ink > 0.5, qPrintable(QString::number(thin.ink)));
        QVERIFY2(thick.ink >= 0.9 * thin.ink,
                 qPrintable(QStringLiteral("regular mark %1, bold mark %2").arg(thin.ink).arg(thick.ink)));
        const bool two_part = QStringLiteral("öőüűÖŐÜŰ").contains(letter);
        QCOMPARE(thick.parts, two_part ? 2 : 1);
    }

    // The thickened face keeps the advances and line metrics of the bold face
    // the layout was drawn with, so no bold text takes more or less room.
    void thickened_bold_keeps_the_room_of_tahoma_bold_data()
    {
        QTest::addColumn<int>("pixels");
        for (int pixels : {9, 11, 12, 13, 15, 17, 21})
            QTest::addRow("%d px", pixels) << pixels;
    }
    void thickened_bold_keeps_the_room_of_tahoma_bold()
    {
        QFETCH(int, pixels);
        if (!QFile::exists(wine_bold))
            QSKIP("no Tahoma of fonts-wine on this system");
        QFile built(built_bold);
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QRawFont ours(built.readAll(), pixels);
        const QRawFont source(wine_bold, pixels);
        QVERIFY(ours.isValid() && source.isValid());
        QCOMPARE(ours.ascent(), source.ascent());
        QCOMPARE(ours.descent(), source.descent());
        QCOMPARE(ours.leading(), source.leading());
        const QString text = QStringLiteral("Küldendő adat: Üzemmód beállítások: Színmagyarázat "
                                            "ŐŰ őű 0123456789 SCLK /SS MOSI MISO „µs” …");
        const QList<QPointF> a = ours.advancesForGlyphIndexes(ours.glyphIndexesForString(text));
        const QList<QPointF> b = source.advancesForGlyphIndexes(source.glyphIndexesForString(text));
        QCOMPARE(a, b);
    }
};

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
