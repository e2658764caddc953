// vortapl-icon-files FOLDER SIZE...: writes the program's icon for the desktop menu as
// FOLDER/<SIZE>x<SIZE>/apps/vortapl.png, one file per size, each drawn for its size by the code
// that draws the window icon. Runs while the program is built, without a display.
#include "widgets/AppIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vortapl-icon-files FOLDER SIZE...\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString dir = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (size <= 0 || !QDir().mkpath(dir) ||
            !VortaplIconPixmap(size).save(dir + "/vortapl.png", "PNG")) {
            std::fprintf(stderr, "vortapl-icon-files: cannot write %s/vortapl.png\n",
                         qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
