// Draws one of the window's SVG pictures into the pixels the program carries
// (see views/pictures.h); run by the build for every picture and size:
//
//   tavrin-prerender-picture <svg resource> <width> <height> <fill|keep> <output file>
//
// Each picture is drawn by a process of its own, with the program's fonts
// installed and no other text drawn before it: the glyphs Qt draws for the
// words of an SVG picture (scaled text, at a size no other text has) depend
// on the text the same process drew earlier. Alone, a picture comes out the
// same whatever the order of the build.
#include "app/fonts.h"
#include "views/pictures.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool width_ok = false;
    bool height_ok = false;
    const QSize size(args.value(2).toInt(&width_ok), args.value(3).toInt(&height_ok));
    const QString fit = args.value(4);
    if (args.size() != 6 || !width_ok || !height_ok || size.isEmpty() ||
        (fit != QLatin1String("fill") && fit != QLatin1String("keep"))) {
        std::fprintf(
            stderr, "usage: tavrin-prerender-picture <svg resource> <width> <height> <fill|keep> <output>\n");
        return 2;
    }
    tavrin::install_fonts();
    const QImage image = tavrin::render_picture(args[1], size, fit == QLatin1String("keep"));
    if (image.isNull()) {
        std::fprintf(stderr, "tavrin-prerender-picture: %s is not a readable SVG picture\n",
                     qPrintable(args[1]));
        return 1;
    }
    QSaveFile out(args[5]);
    if (!out.open(QIODevice::WriteOnly) || out.write(tavrin::encode_pixels(image)) < 0 || !out.commit()) {
        std::fprintf(stderr, "tavrin-prerender-picture: cannot write %s\n", qPrintable(args[5]));
        return 1;
    }
    return 0;
}
