// The user's guide as the build made it: read back with poppler's tools, as
// a learner's PDF viewer would see it.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The guide PDF's path is set by the build. Every test reads this one file, and initTestCase
// checks that it exists before anything else runs.
const QString pdf = QStringLiteral(TAVRIN_GUIDE_PDF);
// page_lines drops every line that starts with this text, so the running footer never counts as
// page content or as a page's last line. title_and_fonts checks that the document title is exactly
// the same text.
const QString footer = QStringLiteral("ZEPRA TAVRIN-SPI – Felhasználói kézikönyv");

// Returns the tool's standard output decoded as UTF-8. It returns an empty string if the tool runs
// longer than 60 seconds, crashes or exits non-zero, so a missing tool shows up as failed checks
// further on. Standard error is never read.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int page_count()
{
    // MultilineOption lets ^ and $ match at each line of pdfinfo's report, so only the line that
    // reads "Pages:" and a number is taken.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    // If pdfinfo fails, the empty capture converts to 0, which the check for at least 10 pages in
    // initTestCase then rejects.
    return pages.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// The lines of one page, without blank lines and without the footer.
QStringList page_lines(int page)
{
    // -layout keeps the text in its printed columns, the equal -f and -l limit the output to one
    // page, and "-" sends the text to standard output.
    const QString text = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // simplified collapses the runs of spaces that -layout puts between words, so a printed
        // heading compares equal to its source text.
        const QString trimmed = line.simplified();
        if (!trimmed.isEmpty() && !trimmed.startsWith(footer))
            lines << trimmed;
    }
    return lines;
}

// The headings of the Markdown source, levels 2 and 3.
QStringList source_headings()
{
    QFile source(QStringLiteral(TAVRIN_GUIDE_SOURCE));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QStringList headings;
    for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("## ")) || line.startsWith(QLatin1String("### ")))
            headings << line.section(QLatin1Char(' '), 1).simplified();
    return headings;
}

} // namespace

// initTestCase reads every page once into pages_. The other tests check those lines against the
// Markdown headings and against the poppler tools' reports.
class TestGuidePdf : public QObject {
    Q_OBJECT
    QList<QStringList> pages_; // the lines of every page, pages_[0] = page 1

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
        const int pages = page_count();
        QVERIFY(pages >= 10);
        // pdftotext counts pages from 1, so page n ends up in pages_[n - 1].
        for (int page = 1; page <= pages; ++page)
            pages_ << page_lines(page);
        // An unreadable source yields no headings, and this check catches that.
        QVERIFY(source_headings().size() >= 20);
    }

    void title_and_fonts()
    {
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.contains(
            QRegularExpression(QStringLiteral("^Title:\\s+ZEPRA TAVRIN-SPI – Felhasználói kézikönyv$"),
                               QRegularExpression::MultilineOption)));
        // Every font travels inside the file, so every viewer shows the same letters.
        const QStringList fonts =
            run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // pdffonts prints two header lines, the column names and a rule, before one row per font.
        // More than two lines therefore means at least one font is listed.
        QVERIFY(fonts.size() > 2);
        // The regex requires the emb column to read yes. The sub and uni columns may read either
        // way, and the row ends with the object number and generation.
        for (const QString& row : fonts.mid(2))
            QVERIFY2(row.contains(QRegularExpression(
                         QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))),
                     qPrintable(row));
    }

    void hungarian_text_reads_back()
    {
        QString all;
        // All pages are joined with spaces, so a heading that wraps across lines still matches as
        // one string.
        for (const QStringList& lines : pages_)
            all += lines.join(QLatin1Char(' ')) + QLatin1Char(' ');
        for (const QString& heading : source_headings())
            QVERIFY2(all.contains(heading), qPrintable(heading));
        // The program's own texts, letter for letter, accents included: the
        // window's, the step view's and the command-line tools' names.
        for (const char* text : {"Súgó megnyitása",
                                 "Nézet másolása",
                                 "Nézet nyomtatása",
                                 "Mentés képként…",
                                 "Exportálás VCD fájlba…",
                                 "Az adatkommunikáció sikeres.",
                                 "Egyszerűsített nézet",
                                 "Az adott fájl nem található!",
                                 "Összállított adatcsomag",
                                 "Mastertől",
                                 "Nyomtató beállításai",
                                 "„Lépésenként”",
                                 "„Első”",
                                 "„Vissza”",
                                 "„Előre”",
                                 "„Utolsó”",
                                 "„Lejátszás”",
                                 "„Szünet”",
                                 "„Tempó:”",
                                 "„Lépés:”",
                                 "Master regisztere",
                                 "„léptetésre váró bit”",
                                 "„most változott”",
                                 "Shift+F10",
                                 "Alt+G",
                                 "tavrin-spi-cli steps",
                                 "--format json|text",
                                 "tavrin-spi-image exchange",
                                 "--chart summary|master|slave",
                                 "time_us,SCLK,MOSI,MISO,SS_n"})
            QVERIFY2(all.contains(QString::fromUtf8(text)), text);
    }

    void no_page_ends_in_a_heading()
    {
        const QStringList headings = source_headings();
        // Page 1 is left out because it is the contents page, which contents_give_the_right_pages
        // reads.
        for (int page = 2; page <= pages_.size(); ++page) {
            const QStringList& lines = pages_[page - 1];
            QVERIFY2(!lines.isEmpty(), qPrintable(QStringLiteral("page %1 is empty").arg(page)));
            const QString last = lines.last();
            // A long heading may take two lines.
            const QString last_two =
                lines.size() > 1 ? lines[lines.size() - 2] + QLatin1Char(' ') + last : last;
            for (const QString& heading : headings)
                QVERIFY2(heading != last && heading != last_two,
                         qPrintable(QStringLiteral("page %1 ends in the heading %2").arg(page).arg(heading)));
        }
    }

    void contents_give_the_right_pages()
    {
        // A contents line starts with a digit and ends in whitespace and a page number. For
        // example, "1.2 Setup 4" gives the title "1.2 Setup" and page 4.
        const QRegularExpression entry(QStringLiteral("^(\\d.*\\S)\\s+(\\d+)$"));
        int entries = 0;
        for (const QString& line : pages_.first()) {
            const QRegularExpressionMatch m = entry.match(line);
            if (!m.hasMatch())
                continue;
            ++entries;
            const QString title = m.captured(1);
            const int page = m.captured(2).toInt();
            // No entry may point at page 1 or beyond the last page.
            QVERIFY(page >= 2 && page <= pages_.size());
            bool found = false;
            for (const QString& text : pages_[page - 1])
                found = found || text.startsWith(title.left(40));
            QVERIFY2(found, qPrintable(QStringLiteral("%1 is not on page %2").arg(title).arg(page)));
        }
        // There must be exactly one contents entry for each level 2 or 3 heading in the source.
        QCOMPARE(entries, source_headings().size());
    }

    void snapshots_keep_every_pixel()
    {
        // The window is 1177 pixels wide; the PDF holds the snapshots at that
        // resolution, however small they are printed.
        const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QSet<QString> widths;
        // pdfimages -list also prints two header lines. In each row that follows, the fourth
        // column is the image's width in pixels.
        for (const QString& row : images.mid(2)) {
            const QStringList columns = row.simplified().split(QLatin1Char(' '));
            if (columns.size() > 3)
                widths << columns[3];
            // The enc column reads jpeg for DCT-compressed images.
            QVERIFY2(!row.contains(QLatin1String(" jpeg ")), qPrintable(row)); // no lossy compression
        }
        QVERIFY(widths.contains(QStringLiteral("1177")));
        // Both widths must appear among the images. Any other widths are allowed.
        QVERIFY(widths.contains(QStringLiteral("877")));
    }
};

// The tests only run external tools and read files, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestGuidePdf)
#include "test_guide_pdf.moc"
