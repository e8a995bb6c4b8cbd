// Renders the rail's tab icons (src/app/assets/icons/tab_*.svg) to the PNG files the rail
// shows, at four times their 24-pixel size, black on transparent (the rail tints them).
// Built and run by render_tab_icons.sh; render_sticker_pictures.sh gives it another pattern
// (the SVG files to render) as a second argument.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: render_tab_icons <icons folder> [<pattern>]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    constexpr int kSide = 96;
    int written = 0;
    for (const QFileInfo &svg : folder.entryInfoList({argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("tab_*.svg")}, QDir::Files, QDir::Name)) {
        QSvgRenderer renderer(svg.filePath());
        if (!renderer.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(svg.filePath()));
            return 1;
        }
        QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString png = folder.filePath(svg.completeBaseName() + QStringLiteral(".png"));
        if (!image.save(png, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
            return 1;
        }
        ++written;
    }
    std::printf("%d icons written\n", written);
    return written > 0 ? 0 : 1;
}
