#include "tools/guide/guide_pages.h"

#include "tools/guide/guide_style.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace tavrin::guide {

GuidePages::GuidePages(QTextDocument& document, QSizeF text_size, double device_per_point)
    : document_(document), text_size_(text_size), point_(device_per_point)
{
    QTextCursor batch(&document_);
    batch.beginEditBlock();
    document_.setDocumentMargin(0);
    document_.setPageSize(text_size_);
    batch.endEditBlock();
}

bool GuidePages::insert_contents(const QString& marker)
{
    QTextBlock marker_block;
    for (QTextBlock b = document_.begin(); b.isValid(); b = b.next())
        if (b.text().trimmed() == marker) {
            marker_block = b;
            break;
        }
    if (!marker_block.isValid())
        return false;

    std::vector<std::pair<int, QString>> entries;
    for (QTextBlock b = marker_block.next(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level == 2 || level == 3)
            entries.emplace_back(level, b.text().trimmed());
    }

    QTextCursor cursor(marker_block);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextBlockFormat base = marker_block.blockFormat();
    base.setBottomMargin(0);
    const double full_width = text_size_.width() / device_per_format_unit();
    const QTextCharFormat text_format = cursor.charFormat();
    contents_first_ = marker_block.blockNumber();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [level, title] = entries[i];
        QTextBlockFormat entry = base;
        // Level 3 entries are indented by a tab, not a margin: a margin would
        // shorten the line and push their page numbers off the right edge.
        const double indent = 14 * format_units_per_point;
        entry.setTabPositions({QTextOption::Tab(indent, QTextOption::LeftTab),
                               QTextOption::Tab(full_width, QTextOption::RightTab)});
        entry.setTopMargin((level == 2 && i > 0 ? 5 : 1) * format_units_per_point);
        QTextCharFormat look = text_format;
        look.setFontWeight(level == 2 ? QFont::Bold : QFont::Normal);
        if (i > 0)
            cursor.insertBlock(entry, look);
        else {
            cursor.setBlockFormat(entry);
            cursor.setCharFormat(look);
        }
        cursor.insertText((level == 3 ? QStringLiteral("\t") : QString()) + title + QLatin1Char('\t'));
    }
    contents_last_ = cursor.block().blockNumber();

    // The guide proper starts on a page of its own.
    const QTextBlock after = cursor.block().next();
    if (after.isValid()) {
        QTextBlockFormat format = after.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(after).setBlockFormat(format);
    }
    cursor.endEditBlock();
    return true;
}

void GuidePages::lay_out() const
{
    // After a change, Qt lays out again only what the change touched and may
    // leave blocks further on without lines; measuring and printing need them all.
    document_.markContentsDirty(0, document_.characterCount());
    document_.pageCount();
}

double GuidePages::first_line_top(const QTextBlock& block) const
{
    const QRectF rect = document_.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    return layout && layout->lineCount() > 0 ? rect.top() + layout->lineAt(0).y() : rect.top();
}

double GuidePages::last_line_bottom(const QTextBlock& block) const
{
    const QRectF rect = document_.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return rect.bottom();
    const QTextLine line = layout->lineAt(layout->lineCount() - 1);
    return rect.top() + line.y() + line.height();
}

// Qt places a line that starts a page a fraction of a unit before the
// page's exact top, so positions are taken with a point of tolerance.
int GuidePages::page_of_top(double y) const
{
    return int(std::floor((y + point_) / text_size_.height()));
}

int GuidePages::page_of_bottom(double y) const
{
    return int(std::floor((y - point_) / text_size_.height()));
}

// One piece of the page flow: a paragraph, a run of code lines or a table.
struct Piece {
    QTextBlock first;             // its first paragraph (for a table: none)
    QTextBlock last;              // its last paragraph
    QTextFrame* table = nullptr;  // or a table
    bool keeps_with_next = false; // a heading, or a short paragraph that leads in to what follows
    bool keeps_together = false;  // not split across pages
};

namespace {

bool ends_in_colon(const QTextBlock& block)
{
    return block.text().trimmed().endsWith(QLatin1Char(':'));
}

std::vector<Piece> pieces_of(const QTextDocument& document)
{
    std::vector<Piece> pieces;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            Piece table;
            table.table = frame;
            table.keeps_together = true;
            pieces.push_back(table);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (is_code_block(block) && !pieces.empty() && pieces.back().keeps_together && !pieces.back().table &&
            is_code_block(pieces.back().last)) {
            pieces.back().last = block;
            continue;
        }
        Piece piece;
        piece.first = piece.last = block;
        // No paragraph is split either. Besides reading better, this keeps
        // every line's text on its own page: of a paragraph that starts above
        // a page, Qt draws the last line above the page too, and the clip
        // would hide it in the margin but leave its text for a search to find.
        piece.keeps_together = true;
        piece.keeps_with_next =
            is_heading(block) || (ends_in_colon(block) && block.layout()->lineCount() <= 3);
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace

double GuidePages::top_of(const Piece& piece) const
{
    if (piece.table)
        return document_.documentLayout()->frameBoundingRect(piece.table).top();
    return first_line_top(piece.first);
}

double GuidePages::bottom_of(const Piece& piece) const
{
    if (piece.table)
        return document_.documentLayout()->frameBoundingRect(piece.table).bottom();
    return last_line_bottom(piece.last);
}

bool GuidePages::starts_page(const Piece& piece) const
{
    const QTextFormat format =
        piece.table ? QTextFormat(piece.table->frameFormat()) : QTextFormat(piece.first.blockFormat());
    if (format.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysBefore)
        return true;
    const double margin =
        format.doubleProperty(piece.table ? QTextFormat::FrameTopMargin : QTextFormat::BlockTopMargin);
    const double top = top_of(piece);
    return top - page_of_top(top) * text_size_.height() <= margin * device_per_format_unit() + 2 * point_;
}

void GuidePages::break_before(const Piece& piece)
{
    if (piece.table) {
        QTextFrameFormat format = piece.table->frameFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        piece.table->setFrameFormat(format);
        return;
    }
    QTextBlockFormat format = piece.first.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(piece.first).setBlockFormat(format);
}

int GuidePages::paginate()
{
    int moved = 0;
    // Each move shifts everything after it, so look again from the start. A
    // piece that starts a page is never moved, so this ends.
    for (bool again = true; again;) {
        again = false;
        lay_out();
        const std::vector<Piece> pieces = pieces_of(document_);
        for (std::size_t i = 0; i < pieces.size() && !again; ++i) {
            const Piece& piece = pieces[i];
            const double bottom = bottom_of(piece);
            const bool split = piece.keeps_together && page_of_top(top_of(piece)) != page_of_bottom(bottom) &&
                               bottom - top_of(piece) <= text_size_.height();
            const bool left_alone = piece.keeps_with_next && i + 1 < pieces.size() &&
                                    page_of_top(top_of(pieces[i + 1])) > page_of_bottom(bottom);
            if (!split && !left_alone)
                continue;
            // Whatever leads in to this piece on the same page moves with it.
            std::size_t start = i;
            while (start > 0 && pieces[start - 1].keeps_with_next &&
                   page_of_bottom(bottom_of(pieces[start - 1])) == page_of_top(top_of(pieces[start])))
                --start;
            if (starts_page(pieces[start]))
                continue;
            break_before(pieces[start]);
            ++moved;
            again = true;
        }
    }
    number_contents();
    lay_out();
    return moved;
}

void GuidePages::number_contents()
{
    if (contents_first_ < 0)
        return;
    // Headings in the order the contents lists them.
    std::vector<QTextBlock> headings;
    for (QTextBlock b = document_.findBlockByNumber(contents_last_ + 1); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level == 2 || level == 3)
            headings.push_back(b);
    }
    lay_out();
    std::vector<int> pages;
    for (const QTextBlock& heading : headings)
        pages.push_back(page_of(heading));
    QTextCursor batch(&document_);
    batch.beginEditBlock();
    for (int n = contents_first_, i = 0; n <= contents_last_ && i < int(pages.size()); ++n, ++i) {
        const QTextBlock entry = document_.findBlockByNumber(n);
        QTextCursor cursor(entry);
        cursor.movePosition(QTextCursor::EndOfBlock);
        // The number after the tab; only digits change, so no page moves.
        const QString text = entry.text();
        cursor.setPosition(entry.position() + text.lastIndexOf(QLatin1Char('\t')) + 1,
                           QTextCursor::KeepAnchor);
        cursor.insertText(QString::number(pages[i]));
    }
    batch.endEditBlock();
}

int GuidePages::page_of(const QTextBlock& block) const
{
    return page_of_top(first_line_top(block)) + 1;
}

int GuidePages::page_count() const
{
    return document_.pageCount();
}

bool GuidePages::print(QPagedPaintDevice& device, QPointF text_origin, const QString& footer_title) const
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const double width = text_size_.width();
    const double height = text_size_.height();
    QFont footer_font(QStringLiteral("Liberation Sans"));
    footer_font.setPointSizeF(8.5);

    lay_out();
    const int pages = page_count();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            return false;
        painter.save();
        painter.translate(text_origin.x(), text_origin.y() - page * height);
        const QRectF area(0, page * height, width, height);
        // A picture that starts the next page must not show a hairline here.
        painter.setClipRect(area.adjusted(-text_origin.x(), 0, text_origin.x(), -point_));
        QAbstractTextDocumentLayout::PaintContext context;
        // Only the lines of this page. A line that starts the next page stands
        // a fraction above its top and would be drawn here too; the painter's
        // clip hides it, but the PDF would still hold its text, which a reader
        // finds when searching and which text extraction puts on this page.
        context.clip = area.adjusted(0, point_, 0, -point_);
        context.palette.setColor(QPalette::Text, Qt::black);
        document_.documentLayout()->draw(&painter, context);
        painter.restore();

        if (page == 0)
            continue;
        const double rule_y = text_origin.y() + height + 8 * point_;
        painter.save();
        painter.setPen(QPen(QColor(150, 150, 150), 0.5 * point_));
        painter.drawLine(QPointF(text_origin.x(), rule_y), QPointF(text_origin.x() + width, rule_y));
        painter.setFont(footer_font);
        painter.setPen(QColor(90, 90, 90));
        const QRectF footer(text_origin.x(), rule_y + 3 * point_, width, 14 * point_);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop, footer_title);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignTop, QString::number(page + 1));
        painter.restore();
    }
    return painter.end();
}

} // namespace tavrin::guide
