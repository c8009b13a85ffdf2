/*
 * Counts the page objects of a PDF by matching "/Type /Page" not followed by a letter, so that
 * "/Pages" tree nodes are not counted.
 */
#include "support/pdf_pages.h"

#include <QRegularExpression>
#include <QString>

namespace tavrin {

int pdf_page_count(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace tavrin
