/*
 * Gives a document read from Markdown its look, all in one edit block. It sets the body font,
 * spaces and colours headings by level, shades runs of code lines with a face small enough for the
 * longest line, and insets quotes in italics. Paragraphs holding a lone picture are centred; other
 * paragraphs get line height and spacing, and their inline code and links get their own font or
 * colour. Every table, nested ones included, then gets ruled borders and a shaded bold first row.
 * Lengths are given in points and turned into format units through format_units_per_point. The
 * predicates is_code_block, is_heading and is_picture_block also sort blocks for callers
 * elsewhere.
 */
#include "tools/guide/guide_style.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace tavrin::guide {

namespace {

const QString body_family = QStringLiteral("Liberation Serif");
const QString heading_family = QStringLiteral("Liberation Sans");
const QString code_family = QStringLiteral("Liberation Mono");
const QColor heading_colour(31, 78, 121);
const QColor link_colour(20, 90, 160);
const QColor rule_colour(150, 150, 150);
const QColor shade_colour(232, 236, 240);

// Inline code is drawn at 0.88 of this size, code blocks at no more than 0.82 of it (about 9.7 and
// 9.0 points).
constexpr double body_points = 11;

struct HeadingLook {
    double points;
    double space_above;
    double space_below;
};

// Font size, space above and space below, in points. Level 4 and deeper share the last case, e.g.
// level 5 gives 11, 8, 3.
HeadingLook heading_look(int level)
{
    switch (level) {
    case 1:
        return {22, 0, 14};
    case 2:
        return {16, 16, 7};
    case 3:
        return {12.5, 11, 4};
    default:
        return {11, 8, 3};
    }
}

// A block's length counts its closing separator, so the selection stops one character short of it.
// A merge, unlike a set, keeps bold, italics and links already present.
void merge_into_block(const QTextBlock& block, const QTextCharFormat& format)
{
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

void style_fragments(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QTextCharFormat format = fragment.charFormat();
        QTextCharFormat change;
        // A fixed-pitch fragment is inline code from the Markdown.
        if (format.fontFixedPitch()) {
            change.setFontFamilies(QStringList{code_family});
            change.setFontPointSize(body_points * 0.88);
        }
        if (format.isAnchor()) {
            change.setForeground(link_colour);
            change.setFontUnderline(false);
        }
        // Only fragments that need a change are touched; the others keep their format as is.
        if (!change.properties().isEmpty()) {
            QTextCursor cursor(block);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(change);
        }
    }
}

void style_tables(QTextFrame* frame)
{
    constexpr double pt = format_units_per_point;
    // Every child frame is visited and then searched itself, so tables inside other frames or
    // tables are styled too.
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setBorder(0.75 * pt);
            format.setBorderBrush(rule_colour);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            format.setCellSpacing(0);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            format.setCellPadding(3.5 * pt);
            format.setTopMargin(4 * pt);
            format.setBottomMargin(8 * pt);
            format.setHeaderRowCount(1);
            table->setFormat(format);
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell cell = table->cellAt(row, column);
                    // Collapsed borders are drawn from the cells' own formats.
                    QTextTableCellFormat look = cell.format().toTableCellFormat();
                    look.setBorder(0.75 * pt);
                    look.setBorderBrush(rule_colour);
                    look.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                    if (row == 0)
                        look.setBackground(shade_colour);
                    cell.setFormat(look);
                    // Only the cells of the first row get the shade and bold text.
                    if (row > 0)
                        continue;
                    QTextCursor cursor = cell.firstCursorPosition();
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    QTextCharFormat bold;
                    bold.setFontWeight(QFont::Bold);
                    cursor.mergeCharFormat(bold);
                }
            }
        }
        style_tables(child);
    }
}

// Styles the run of code lines that starts at first; returns its last line.
// The lines keep their breaks, so a long one gets a smaller face that fits.
QTextBlock style_code(QTextBlock first, double text_width_points)
{
    constexpr double pt = format_units_per_point;
    constexpr double indent_points = 6;
    constexpr double advance_per_point = 0.6; // Liberation Mono: every glyph 0.6 em wide
    QTextBlock last = first;
    // Length is counted in QString units, the same units the fitting size below assumes per glyph.
    qsizetype longest = first.text().size();
    while (last.next().isValid() && is_code_block(last.next())) {
        last = last.next();
        longest = std::max(longest, last.text().size());
    }
    // With a 470 point text width and a longest line of 100 characters: (470 - 12) / (0.6 * 100) =
    // 7.63 points, below the 9.02 cap. At 80 characters it would be 9.54, so the cap of 9.02
    // applies. An empty run counts as one character, so the division never divides by zero.
    const double fitting =
        (text_width_points - 2 * indent_points) / (advance_per_point * std::max<qsizetype>(longest, 1));
    QTextCharFormat code;
    code.setFontFamilies(QStringList{code_family});
    code.setFontPointSize(std::min(body_points * 0.82, fitting));
    // Top space goes only on the first line and bottom space only on the last, so the run shows as
    // one shaded box.
    for (QTextBlock line = first;; line = line.next()) {
        QTextBlockFormat paragraph = line.blockFormat();
        paragraph.setBackground(shade_colour);
        paragraph.setLeftMargin(indent_points * pt);
        paragraph.setRightMargin(0);
        paragraph.setTopMargin(line == first ? 2 * pt : 0);
        paragraph.setBottomMargin(line == last ? 8 * pt : 0);
        paragraph.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
        QTextCursor(line).setBlockFormat(paragraph);
        merge_into_block(line, code);
        if (line == last)
            break;
    }
    return last;
}

} // namespace

// Only the presence of the property matters, not its value.
bool is_code_block(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
}

bool is_heading(const QTextBlock& block)
{
    // Level 0 means an ordinary paragraph.
    return block.blockFormat().headingLevel() > 0;
}

bool is_picture_block(const QTextBlock& block)
{
    int pictures = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().isImageFormat())
            ++pictures;
        else if (!fragment.text().trimmed().isEmpty())
            return false;
    }
    return pictures == 1;
}

void style_document(QTextDocument& document, double text_width_points)
{
    constexpr double pt = format_units_per_point;
    // One edit block: the layout runs once at its end, not after every change.
    QTextCursor batch(&document);
    batch.beginEditBlock();
    QFont body(body_family);
    body.setPointSizeF(body_points);
    document.setDefaultFont(body);
    document.setIndentWidth(16 * pt);

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat paragraph = block.blockFormat();
        // A heading takes only the heading look; its fragments are not restyled.
        if (const int level = paragraph.headingLevel(); level > 0) {
            const HeadingLook look = heading_look(level);
            paragraph.setTopMargin(look.space_above * pt);
            paragraph.setBottomMargin(look.space_below * pt);
            if (level == 1)
                paragraph.setAlignment(Qt::AlignHCenter);
            QTextCharFormat text;
            text.setFontFamilies(QStringList{heading_family});
            text.setFontPointSize(look.points);
            text.setFontWeight(QFont::Bold);
            text.setForeground(heading_colour);
            QTextCursor(block).setBlockFormat(paragraph);
            merge_into_block(block, text);
            continue;
        }
        if (is_code_block(block)) {
            // Continuing from the run's last line means the loop's next() resumes after the whole
            // run, so each code line is styled once, and never by style_fragments.
            block = style_code(block, text_width_points);
            continue;
        }
        // A quoted paragraph keeps these margins and also goes through the picture or spacing step
        // below, since the same paragraph format is set once at the end.
        if (paragraph.hasProperty(QTextFormat::BlockQuoteLevel)) {
            // A message of the program, quoted word for word.
            paragraph.setLeftMargin(18 * pt);
            paragraph.setRightMargin(18 * pt);
            QTextCharFormat quoted;
            quoted.setFontItalic(true);
            merge_into_block(block, quoted);
        }
        // A paragraph counts as a picture only with exactly one image and no text but whitespace;
        // two images, or an image with a caption on the same line, do not count.
        if (is_picture_block(block)) {
            paragraph.setAlignment(Qt::AlignHCenter);
            paragraph.setTopMargin(3 * pt);
            paragraph.setBottomMargin(9 * pt);
        } else {
            paragraph.setLineHeight(112, QTextBlockFormat::ProportionalHeight);
            // List items get 2.5 points below instead of 6, so the items of a list stay close
            // together.
            paragraph.setBottomMargin((block.textList() ? 2.5 : 6) * pt);
            paragraph.setTopMargin(0);
        }
        QTextCursor(block).setBlockFormat(paragraph);
        style_fragments(block);
    }
    // Tables are styled after the block loop, once all paragraph formats are in place.
    style_tables(document.rootFrame());
    batch.endEditBlock();
}

} // namespace tavrin::guide
