#include "app/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tavrin {

namespace {
QString tahoma_family = QStringLiteral("Tahoma");
// Whether the system has Times New Roman itself; assumed until install_fonts
// has looked.
bool times_new_roman_installed = true;

QFont pixel_font(const QString& family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}
} // namespace

void install_fonts()
{
    const QStringList families = QFontDatabase::families();
    times_new_roman_installed = families.contains(QStringLiteral("Times New Roman"));
    if (families.contains(QStringLiteral("Tahoma")))
        return;
    // Without the regular face the bold one must not come in either: it would
    // become the only Tahoma and every text would be set in bold.
    const int regular = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    if (regular < 0 || QFontDatabase::applicationFontFamilies(regular).isEmpty())
        return;
    tahoma_family = QFontDatabase::applicationFontFamilies(regular).first();
    // The bold face built with the program has stems that read as bold; the
    // one of fonts-wine only stands in where the build could not make it.
    // Qt's own emboldening of the regular face is no way out: it thins the
    // double acute of ő and ű, whose contours run the wrong way in the font.
    if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma_bold.ttf")) < 0)
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
}

QFont window_font()
{
    return pixel_font(tahoma_family, 11, false);
}
QFont bold_font()
{
    return pixel_font(tahoma_family, 11, true);
}
QFont section_font()
{
    return pixel_font(tahoma_family, 13, true);
}

QFont headline_font()
{
    // Liberation Serif stands in for Times New Roman where that is missing;
    // fontconfig maps the name, the family list covers systems without the
    // alias. Where Times New Roman is known to be missing the stand-in is asked
    // for by name: looking for a family that is not there makes Qt ask
    // fontconfig for substitutes, the dearest font lookup at start-up.
    QFont f(QStringLiteral("Times New Roman"));
    if (times_new_roman_installed)
        f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    else
        f.setFamilies({QStringLiteral("Liberation Serif")});
    f.setPixelSize(21);
    f.setBold(true);
    f.setStyleHint(QFont::Serif);
    return f;
}

} // namespace tavrin
