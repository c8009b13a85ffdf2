#pragma once

#include "tools/guide/guide_style.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QTextBlock;
class QTextDocument;

namespace tavrin::guide {

struct Piece;

// Splits the laid-out guide into pages and prints them. Layout units are the
// paint device's own; the document's page size is the text area of a page.
class GuidePages {
public:
    // device_per_point: layout units per point.
    GuidePages(QTextDocument& document, QSizeF text_size, double device_per_point);

    // Replaces the paragraph that reads exactly marker with a table of
    // contents: every level 2 and 3 heading after it, with its page number
    // once paginate() has run; the text after the contents starts a new page.
    // False when the document has no such paragraph.
    bool insert_contents(const QString& marker);

    // Moves to the top of the next page every heading, and every short
    // paragraph ending in a colon, that would end a page apart from what it
    // leads in to, and every paragraph, run of code or table that would be
    // split (when it fits on one page), together with the headings right
    // above it; then numbers the contents. Returns how many pieces were moved.
    int paginate();

    int page_count() const;

    // Lays the whole document out; page_of() needs it after every change.
    void lay_out() const;

    // The page, counted from 1, on which the first line of a paragraph stands.
    int page_of(const QTextBlock& block) const;

    // Prints every page, the text area at text_origin (device units from the
    // page's top left); from the second page on, a footer with the title and
    // the page number. False when the device refuses a new page.
    bool print(QPagedPaintDevice& device, QPointF text_origin, const QString& footer_title) const;

private:
    double top_of(const Piece& piece) const;
    double bottom_of(const Piece& piece) const;
    bool starts_page(const Piece& piece) const;
    void break_before(const Piece& piece);
    double first_line_top(const QTextBlock& block) const;
    double last_line_bottom(const QTextBlock& block) const;
    int page_of_top(double y) const;
    int page_of_bottom(double y) const;
    double device_per_format_unit() const { return point_ / format_units_per_point; }
    void number_contents();

    QTextDocument& document_;
    QSizeF text_size_;
    double point_;
    int contents_first_ = -1; // block numbers of the contents' entries
    int contents_last_ = -1;
};

} // namespace tavrin::guide
