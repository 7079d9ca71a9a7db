// Renders the SVG sources of the bundled bitmaps to PNG files.
//   render_pngs <source dir> <assets dir>
// Every <source dir>/<path>.svg becomes <assets dir>/<path>.png at the SVG's own size
// (width and height attributes) times 1 (the sizes are chosen for @2x use already).
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_pngs <source dir> <assets dir>\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir target(QString::fromLocal8Bit(argv[2]));
    QDirIterator it(source.path(), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int count = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QSvgRenderer renderer(file);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "bad svg: %s\n", qPrintable(file));
            return 1;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        QString rel = source.relativeFilePath(file);
        rel.chop(4);
        const QString out = target.filePath(rel + QStringLiteral(".png"));
        QDir().mkpath(QFileInfo(out).path());
        if (!image.save(out, "PNG", 9)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            return 1;
        }
        ++count;
    }
    std::printf("%d pictures\n", count);
    return 0;
}
