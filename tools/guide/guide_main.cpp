// Builds the user's guide, a PDF file, from its Markdown source and the
// snapshots of the window:
//
//   tavrin-spi-guide <source.md> <snapshot folder> <output.pdf>
//
// Qt's own Markdown reader and PDF writer do the work, so the build needs no
// typesetting package; the fonts are Debian's Liberation families, which the
// program depends on anyway. The PDF is written atomically: a failed run
// leaves no half-written guide behind.
#include "app/fonts.h"
#include "tools/guide/guide_pages.h"
#include "tools/guide/guide_pictures.h"
#include "tools/guide/guide_style.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>

namespace {

using namespace tavrin::guide;

constexpr int resolution = 1200; // layout units per inch: fine enough for exact text positions
const QMarginsF page_margins_mm(22, 20, 22, 24);
const QString contents_marker = QStringLiteral("{{tartalomjegyzék}}");

int fail(const QString& text)
{
    std::fprintf(stderr, "tavrin-spi-guide: %s\n", qPrintable(text));
    return 1;
}

QString title_of(const QTextDocument& document)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 1)
            return b.text().trimmed();
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    // A build tool: it never needs a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: tavrin-spi-guide <source.md> <snapshot folder> <output.pdf>"));
    const QString source_path = args[1];
    const QDir snapshots(args[2]);
    const QString output_path = args[3];

    QFile source(source_path);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(source_path, source.errorString()));
    const QString markdown = QString::fromUtf8(source.readAll());
    // The pictures of the window name Tahoma, as the window does.
    tavrin::install_fonts();

    QSaveFile output(output_path);
    if (!output.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(output_path, output.errorString()));
    QPdfWriter writer(&output);
    writer.setResolution(resolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setCreator(QStringLiteral("tavrin-spi-guide"));

    const double per_mm = resolution / 25.4;
    const double per_point = resolution / 72.0;
    const QSizeF page_mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QSizeF text_size((page_mm.width() - page_margins_mm.left() - page_margins_mm.right()) * per_mm,
                           (page_mm.height() - page_margins_mm.top() - page_margins_mm.bottom()) * per_mm);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    style_document(document, text_size.width() / per_point);

    GuidePictures pictures(QFileInfo(source_path).absoluteDir(), snapshots, per_mm, text_size.width());
    const QStringList problems = pictures.load(document);
    if (!problems.isEmpty())
        return fail(problems.join(QLatin1Char('\n')));
    document.documentLayout()->registerHandler(QTextFormat::ImageObject, &pictures);

    const QString title = title_of(document);
    if (title.isEmpty())
        return fail(QStringLiteral("%1 has no title (a level 1 heading)").arg(source_path));
    writer.setTitle(title);

    GuidePages pages(document, text_size, per_point);
    pages.insert_contents(contents_marker);
    const int moved = pages.paginate();
    if (!pages.print(writer, QPointF(page_margins_mm.left() * per_mm, page_margins_mm.top() * per_mm), title))
        return fail(QStringLiteral("cannot print the pages"));
    if (!output.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(output_path, output.errorString()));
    std::printf("%s: %d pages, %d pieces moved to the next page\n", qPrintable(output_path),
                pages.page_count(), moved);
    return 0;
}
