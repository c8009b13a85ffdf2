// The pictures as the pages show them, with what stands around them.
#include "app/fonts.h"
#include "support/test_form.h"
#include "views/colours.h"
#include "views/image_box.h"
#include "views/pictures.h"
#include "views/waveform_chart.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

using namespace tavrin;

namespace {

// The first column of a picture that anything is drawn in.
int first_drawn_column(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0)
                return x;
    return image.width();
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        install_fonts();
        form_ = std::make_unique<TestForm>();
    }
    void cleanupTestCase() { form_.reset(); }

    // The captions "0. üzemmód" … "3. üzemmód" stand left of the mode timing
    // picture, and no trace of it runs through them.
    void mode_captions_stand_clear_of_the_timing_picture()
    {
        const ImageBox* picture = (*form_)->Image30;
        const QImage image = picture->pixmap().toImage();
        const int first = picture->x() + first_drawn_column(image);
        QVERIFY(first < picture->x() + 60); // the picture is there at all
        int captions = 0;
        for (const QLabel* label : picture->parentWidget()->findChildren<QLabel*>()) {
            if (!label->text().endsWith(QStringLiteral(". üzemmód")))
                continue;
            ++captions;
            const int text_right = label->x() + label->contentsRect().left() +
                                   label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(text_right < first, qPrintable(QStringLiteral("%1 ends at %2, the picture starts at %3")
                                                        .arg(label->text())
                                                        .arg(text_right)
                                                        .arg(first)));
            QVERIFY(label->geometry().right() < first);
        }
        QCOMPARE(captions, 4);
    }

    // The mode table lies on the window colour, its header row too.
    void mode_table_lies_on_the_window_colour()
    {
        const QImage image = (*form_)->Image53->pixmap().toImage();
        QCOMPARE(image.size(), QSize(498, 93));
        const QColor window = to_qcolor(colour::window);
        // The corner of each cell of the header row and of the row under it,
        // where no text reaches.
        for (int left : {2, 96, 230, 365})
            for (int top : {4, 22}) {
                const QString where = QStringLiteral("(%1, %2)").arg(left).arg(top);
                QCOMPARE(image.pixelColor(left, top).name() + where, window.name() + where);
                QCOMPARE(image.pixelColor(left + 4, top + 10).name() + where, window.name() + where);
            }
    }

    // The build draws every picture the window shows at the size it shows it,
    // for screens of one and of two device pixels per pixel, and every button
    // glyph at 32 and 64 pixels; a picture moved to another size without the
    // build's list (app/CMakeLists.txt) following would be drawn at start-up.
    void every_picture_is_drawn_by_the_build()
    {
        const QList<ImageBox*> boxes = (*form_)->findChildren<ImageBox*>();
        QVERIFY(!boxes.isEmpty());
        for (const ImageBox* box : boxes)
            for (int scale : {1, 2}) {
                const QSize size = box->size() * scale;
                QVERIFY2(!prerendered_picture(box->resource(), size, box->keeps_proportions()).isNull(),
                         qPrintable(QStringLiteral("%1 %2 at %3 x %4")
                                        .arg(box->objectName(), box->resource())
                                        .arg(size.width())
                                        .arg(size.height())));
            }
        QStringList glyphs = QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("glyph_*.svg")});
        glyphs << QStringLiteral("app_icon.svg");
        QVERIFY(glyphs.size() > 1);
        for (const QString& glyph : glyphs)
            for (int side : {32, 64})
                QVERIFY2(!prerendered_picture(QStringLiteral(":/pictures/") + glyph, QSize(side, side), false)
                              .isNull(),
                         qPrintable(QStringLiteral("%1 at %2").arg(glyph).arg(side)));
    }

private:
    std::unique_ptr<TestForm> form_;
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
