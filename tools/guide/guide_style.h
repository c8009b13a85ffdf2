#pragma once

class QTextBlock;
class QTextDocument;

namespace tavrin::guide {

// Gives the document read from Markdown the look of the printed guide:
// fonts from Debian's Liberation families (Hungarian letters included),
// heading sizes and colours, code in a fixed-pitch face, tables with rules.
// text_width_points: the width of the text on the page, for fitting the
// lines of code blocks.
void style_document(QTextDocument& document, double text_width_points);

// Qt's text layout reads the lengths in formats (margins, padding, indents,
// tab stops) as pixels of a 96 dpi screen and scales them to the device.
inline constexpr double format_units_per_point = 96.0 / 72.0;

bool is_heading(const QTextBlock& block);

// True for a paragraph that holds nothing but one picture.
bool is_picture_block(const QTextBlock& block);

// True for a line of a code block; each line is a block of its own.
bool is_code_block(const QTextBlock& block);

} // namespace tavrin::guide
