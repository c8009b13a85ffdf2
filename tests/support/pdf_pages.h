#pragma once

#include <QByteArray>

namespace tavrin {

// The number of pages in a PDF document as Qt writes it (uncompressed page tree).
int pdf_page_count(const QByteArray& pdf);

} // namespace tavrin
