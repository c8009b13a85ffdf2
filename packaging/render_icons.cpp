// Renders the program's SVG icon at the sizes of the hicolor icon theme, for
// desktops that want a bitmap of a given size:
//
//   tavrin-spi-icons <icon.svg> <folder> <name> <size>...
//
// writes <folder>/<size>x<size>/apps/<name>.png for every size.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: tavrin-spi-icons <icon.svg> <folder> <name> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tavrin-spi-icons: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QDir folder(args[2]);
    for (const QString& size_text : args.mid(4)) {
        bool ok = false;
        const int size = size_text.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "tavrin-spi-icons: bad size %s\n", qPrintable(size_text));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = folder.filePath(sub + QLatin1Char('/') + args[3] + QStringLiteral(".png"));
        if (!QDir().mkpath(folder.filePath(sub)) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "tavrin-spi-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
