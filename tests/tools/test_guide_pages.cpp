// Pagination of the user's guide: what must not end a page or be split by a
// page break, and the page numbers of the contents. Small documents with a
// page height chosen so that, without the rules, the fault would show.
#include "tools/guide/guide_pages.h"
#include "tools/guide/guide_style.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace tavrin::guide;

namespace {

constexpr double width = 400;
constexpr double device_per_point = 96.0 / 72.0; // no paint device: the screen's 96 dpi

const QString filler =
    QStringLiteral("Az SPI busz a mikrovezérlők egyik legelterjedtebb soros kapcsolata; ez a bekezdés csak a "
                   "lap elejét tölti ki, hogy a vizsgált rész a lap aljára kerüljön.");

QTextBlock find(const QTextDocument& document, const QString& text)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (b.text().trimmed() == text)
            return b;
    return {};
}

// A layout on one endless page, for measuring where a paragraph would stand.
QRectF unpaged_line(QTextDocument& document, const QString& text, int line)
{
    document.setPageSize(QSizeF(width, 1e6));
    document.setDocumentMargin(0);
    document.markContentsDirty(0, document.characterCount());
    document.pageCount();
    const QTextBlock block = find(document, text);
    const QRectF rect = document.documentLayout()->blockBoundingRect(block);
    const QTextLine l = block.layout()->lineAt(line < 0 ? block.layout()->lineCount() - 1 : line);
    return QRectF(0, rect.top() + l.y(), width, l.height());
}

} // namespace

class TestGuidePages : public QObject {
    Q_OBJECT
private slots:
    void what_leads_in_is_not_left_at_the_foot_of_a_page_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("cut_after");   // the page ends right below this paragraph
        QTest::addColumn<QString>("first_moved"); // the first paragraph that must go to page 2; empty: none
        QTest::addColumn<QString>("follower");    // what it leads in to

        const QString head = filler + QStringLiteral("\n\n") + filler + QStringLiteral("\n\n");
        QTest::newRow("a heading") << head + "## Cím\n\nA fejezet szövege.\n"
                                   << "Cím"
                                   << "Cím"
                                   << "A fejezet szövege.";
        QTest::newRow("a heading under a heading") << head + "## Fejezet\n\n### Alfejezet\n\nA szöveg.\n"
                                                   << "Alfejezet"
                                                   << "Fejezet"
                                                   << "A szöveg.";
        QTest::newRow("a short paragraph that ends in a colon, before code")
            << head + "Így indul:\n\n```\ntavrin-spi\n```\n"
            << "Így indul:"
            << "Így indul:"
            << "tavrin-spi";
        QTest::newRow("a heading and its lead-in before a list")
            << head + "## Lépések\n\nA lépések:\n\n1. egy\n2. kettő\n"
            << "A lépések:"
            << "Lépések"
            << "egy";
        QTest::newRow("a long paragraph that ends in a colon stays")
            << head + filler + " " + filler + " " + filler + " Végül:\n\n- egy\n"
            << filler + " " + filler + " " + filler + " Végül:"
            << ""
            << "egy";
    }

    void what_leads_in_is_not_left_at_the_foot_of_a_page()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, cut_after);
        QFETCH(QString, first_moved);
        QFETCH(QString, follower);

        QTextDocument document;
        document.setMarkdown(markdown);
        const QRectF last = unpaged_line(document, cut_after, -1);
        QVERIFY(!last.isEmpty());
        GuidePages pages(document, QSizeF(width, last.bottom() + 1), device_per_point);

        // Without the rules the follower stands alone on the second page.
        pages.lay_out();
        QCOMPARE(pages.page_of(find(document, cut_after)), 1);
        QCOMPARE(pages.page_of(find(document, follower)), 2);

        pages.paginate();
        QCOMPARE(pages.page_of(find(document, follower)), 2);
        if (first_moved.isEmpty()) {
            QCOMPARE(pages.page_of(find(document, cut_after)), 1);
        } else {
            QCOMPARE(pages.page_of(find(document, first_moved)), 2);
            QCOMPARE(pages.page_of(find(document, cut_after)), 2);
            QCOMPARE(pages.page_of(document.begin()), 1);
        }
    }

    // At the guide's 1200 dpi a page's height is no whole number of layout
    // units: Qt puts a line that starts a page a hair above its top, and it
    // draws the last line of a paragraph above the clip too. Printed between
    // margins, each word must still stand on one page only: hidden by the
    // clip, a copy in the margin would be found by a PDF viewer's search, by
    // copying and by text extraction.
    void every_word_is_printed_on_one_page_only_data()
    {
        QTest::addColumn<int>("words"); // in each paragraph
        QTest::newRow("one-line paragraphs") << 1;
        QTest::newRow("paragraphs of several lines") << 40;
    }
    void every_word_is_printed_on_one_page_only()
    {
        QFETCH(int, words);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("lapok.pdf"));
        QPdfWriter writer(file);
        writer.setResolution(1200);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const double per_point = 1200.0 / 72;
        const double per_mm = 1200 / 25.4;
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&writer);
        QString markdown;
        int count = 0;
        while (count < 1200) {
            for (int w = 0; w < words; ++w)
                markdown += QStringLiteral("szó%1 ").arg(++count);
            markdown += QStringLiteral("\n\n");
        }
        document.setMarkdown(markdown);
        style_document(document, 400);
        GuidePages pages(document, QSizeF(400 * per_point, 700 * per_point), per_point);
        pages.paginate();
        QVERIFY(pages.page_count() >= 3);
        QVERIFY(pages.print(writer, QPointF(22 * per_mm, 20 * per_mm), QStringLiteral("Kézikönyv")));

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        QMap<QString, int> printed;
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            if (word.startsWith(QStringLiteral("szó")))
                ++printed[word];
        QCOMPARE(printed.size(), count);
        for (auto it = printed.cbegin(); it != printed.cend(); ++it)
            QVERIFY2(it.value() == 1,
                     qPrintable(QStringLiteral("%1 is printed %2 times").arg(it.key()).arg(it.value())));
    }

    void code_is_not_split_across_pages()
    {
        QTextDocument document;
        document.setMarkdown(filler + "\n\n```\nDEC 165\nHEX A5h\nBIN 1010 0101\n```\n");
        const QRectF second = unpaged_line(document, QStringLiteral("HEX A5h"), 0);
        GuidePages pages(document, QSizeF(width, second.center().y()), device_per_point);
        pages.lay_out();
        QCOMPARE(pages.page_of(find(document, QStringLiteral("DEC 165"))), 1);

        QCOMPARE(pages.paginate(), 1);
        for (const char* line : {"DEC 165", "HEX A5h", "BIN 1010 0101"})
            QCOMPARE(pages.page_of(find(document, QString::fromUtf8(line))), 2);
        QCOMPARE(pages.page_of(document.begin()), 1);
    }

    void code_longer_than_a_page_stays_where_it_is()
    {
        QString code = QStringLiteral("```\n");
        for (int i = 0; i < 40; ++i)
            code += QStringLiteral("sor %1\n").arg(i);
        QTextDocument document;
        document.setMarkdown(filler + "\n\n" + code + "```\n");
        const QRectF first = unpaged_line(document, QStringLiteral("sor 0"), 0);
        GuidePages pages(document, QSizeF(width, first.bottom() + 10 * first.height()), device_per_point);
        QCOMPARE(pages.paginate(), 0);
        QCOMPARE(pages.page_of(find(document, QStringLiteral("sor 0"))), 1);
    }

    void contents_list_the_pages_of_the_headings()
    {
        QString markdown = QStringLiteral("# Kézikönyv\n\n{{tartalom}}\n\n");
        for (const char* title : {"1. Első", "2. Második", "3. Harmadik"}) {
            markdown += QStringLiteral("## %1\n\n").arg(QString::fromUtf8(title));
            for (int i = 0; i < 6; ++i)
                markdown += filler + QStringLiteral("\n\n");
            markdown +=
                QStringLiteral("### %1.1 Rész\n\n").arg(QString::fromUtf8(title).left(1)) + filler + "\n\n";
        }
        QTextDocument document;
        document.setMarkdown(markdown);
        style_document(document, width / device_per_point);
        const QRectF line = unpaged_line(document, filler, 0);
        GuidePages pages(document, QSizeF(width, 12 * line.height()), device_per_point);
        QVERIFY(pages.insert_contents(QStringLiteral("{{tartalom}}")));
        pages.paginate();

        // Six entries, each "title<tab>page", the page where the heading really stands.
        int entries = 0;
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
            const int level = b.blockFormat().headingLevel();
            if (level != 2 && level != 3)
                continue;
            const QString title = b.text().trimmed();
            QTextBlock entry;
            for (QTextBlock e = document.begin(); e.isValid() && e != b; e = e.next())
                if (e.text().trimmed().startsWith(title + QLatin1Char('\t')))
                    entry = e;
            QVERIFY2(entry.isValid(), qPrintable(title));
            QCOMPARE(entry.text().section(QLatin1Char('\t'), -1).toInt(), pages.page_of(b));
            QCOMPARE(pages.page_of(entry), 1);
            ++entries;
        }
        QCOMPARE(entries, 6);
        // The guide proper begins on a page of its own.
        QCOMPARE(pages.page_of(find(document, QStringLiteral("1. Első"))), 2);
        QVERIFY(pages.page_count() > 3);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestGuidePages test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_guide_pages.moc"
