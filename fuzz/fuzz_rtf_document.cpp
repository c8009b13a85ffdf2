// The description files as the window shows them: the model of any bytes filled
// into a QTextDocument. One paragraph must stay one block, the text must be the
// model's text, the view must lay it out, and a hostile file must leave nothing
// behind for the next file shown in the same document.
#include "app/rtf_document.h"
#include "app/rtf_reader.h"
#include "fuzz/fuzz_check.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace tavrin;

namespace {

// A short description with every kind of format the fill sets.
const std::string reference =
    "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Tahoma;}}"
    "{\\colortbl;\\red32\\green86\\blue147;}"
    "\\pard\\qc\\li720\\ri360\\sb120\\sa60\\fs28\\cf1\\b SPI adatcsomag\\b0\\par"
    "\\pard\\qj\\fi-240\\fs22 Az \\i MSB\\i0  \\ul els\\'f5\\ulnone\\tab\\u369?\\line D0\\par}";

// The reference as a fresh document shows it.
QString reference_html;

// The width of the information panel's text, in pixels.
constexpr qreal view_width = 560;

// Qt's layout slows down with the square of a word's length; the fill adds an
// invisible place to wrap after this many letters without one.
constexpr qsizetype longest_word = 256;
constexpr char16_t zero_width_space = 0x200B;

// 22 inches at 96 pixels to the inch: the reader's limit on indents and spacing.
constexpr qreal max_margin = 2112;

QString paragraph_text(const rtf::Paragraph& paragraph)
{
    QString text;
    for (const rtf::Run& run : paragraph.runs)
        for (const rtf::TextPiece& piece : run.pieces)
            text += decode_text_piece(piece);
    return text;
}

// The characters the fill may replace: a break inside a paragraph shows as a
// line break, and NUL and the characters Qt marks frames with as a replacement
// mark, since either would cut the block or the document's structure. Places
// to wrap are added on top.
bool shown_as(QChar model, QChar shown)
{
    if (model == shown)
        return true;
    const char16_t m = model.unicode();
    if (shown == QChar::LineSeparator)
        return m == u'\n' || m == u'\r' || m == QChar::ParagraphSeparator;
    if (shown == QChar::ReplacementCharacter)
        return m == 0 || m == 0xFDD0 || m == 0xFDD1;
    return false;
}

void check_document(const QTextDocument& doc, const rtf::Document& model)
{
    const qsizetype paragraphs = qsizetype(model.paragraphs.size());
    FUZZ_REQUIRE(doc.blockCount() == std::max<qsizetype>(paragraphs, 1), "one block per paragraph");
    qsizetype i = 0;
    for (QTextBlock block = doc.begin(); block.isValid() && i < paragraphs; block = block.next(), ++i) {
        const QString expected = paragraph_text(model.paragraphs[std::size_t(i)]);
        const QString shown = block.text();
        qsizetype matched = 0;
        qsizetype letters_since_wrap = 0;
        for (const QChar c : shown) {
            if (matched < expected.size() && shown_as(expected[matched], c))
                ++matched;
            else
                FUZZ_REQUIRE(c == QChar(zero_width_space), "a block shows its paragraph's text");
            if (c.isSpace() || c == QChar(zero_width_space))
                letters_since_wrap = 0;
            else if (!c.isMark() && !c.isLowSurrogate())
                ++letters_since_wrap;
            FUZZ_REQUIRE(letters_since_wrap <= longest_word,
                         "the layout finds a place to wrap in every line");
        }
        FUZZ_REQUIRE(matched == expected.size(), "a block holds all its paragraph's characters");

        const QTextBlockFormat f = block.blockFormat();
        for (const qreal margin :
             {f.leftMargin(), f.rightMargin(), f.textIndent(), f.topMargin(), f.bottomMargin()})
            FUZZ_REQUIRE(std::abs(margin) <= max_margin, "margins stay within 22 inches");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            if (c.hasProperty(QTextFormat::FontPointSize))
                FUZZ_REQUIRE(c.fontPointSize() > 0 && c.fontPointSize() <= 1638,
                             "font sizes are 0.5 to 1638 pt");
        }
    }
    FUZZ_REQUIRE(doc.isUndoRedoEnabled(), "filling keeps the document's undo setting");
    FUZZ_REQUIRE(doc.availableUndoSteps() == 0, "filling is no edit that could be undone");
}

void lay_out(QTextDocument& doc)
{
    doc.setTextWidth(view_width);
    const QSizeF size = doc.size();
    FUZZ_REQUIRE(std::isfinite(size.width()) && std::isfinite(size.height()), "the layout has a finite size");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf_document";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process, like the program's own
    // Fonts are found on first use; doing it here keeps that out of the first input's run.
    QTextDocument doc;
    set_rich_text(doc, reference);
    lay_out(doc);
    reference_html = doc.toHtml();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const rtf::Document model = rtf::read_document(bytes);

    QTextDocument fresh;
    set_rich_text(fresh, bytes);
    check_document(fresh, model);
    lay_out(fresh);

    // The information panel fills one document again and again: what was in it
    // before must not shape the new file, nor the file the next one.
    QTextDocument reused;
    set_rich_text(reused, reference);
    set_rich_text(reused, bytes);
    FUZZ_REQUIRE(reused.toHtml() == fresh.toHtml(), "a file shows the same whatever was shown before");
    set_rich_text(reused, reference);
    FUZZ_REQUIRE(reused.toHtml() == reference_html, "a hostile file leaves nothing behind");
    return 0;
}
