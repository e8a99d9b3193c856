// Writes the program's icon for the hicolor icon theme: PNGs of the usual sizes and the scalable
// SVG, all the same picture as the tray icon. Run by the build; the folder is the first argument.
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>

#include "desktop/app_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString dir = out.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        if (!QDir().mkpath(dir) ||
            !qm::render_app_icon(size).save(dir + QStringLiteral("/quillmarch.png"))) {
            std::fprintf(stderr, "cannot write the %d-pixel icon into %s\n", size, qPrintable(dir));
            return 1;
        }
    }
    const QString dir = out.filePath(QStringLiteral("hicolor/scalable/apps"));
    QFile svg(dir + QStringLiteral("/quillmarch.svg"));
    const std::string text = qm::app_icon_svg();
    if (!QDir().mkpath(dir) || !svg.open(QIODevice::WriteOnly) ||
        svg.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        std::fprintf(stderr, "cannot write the scalable icon into %s\n", qPrintable(dir));
        return 1;
    }
    return 0;
}
