#include <QApplication>
#include <cstdio>

#include "desktop/desktop_app.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    std::printf("\n");
    std::printf("  ** QuillMarch is starting! **\n");
    std::printf("     Your typing & mouse activity winds the circus.\n");
    std::printf("     Clicks = EXPLOSIONS. Keys = energy bursts.\n");
    if (qm::platform::traits().command_key) {
        std::printf("     Press  Cmd + Shift + Q  to quit (or use the X button).\n");
    } else {
        std::printf("     Press  Ctrl + Shift + Q  to quit (or use the X button).\n");
    }
    std::printf("\n");
    std::fflush(stdout);

    QApplication app(argc, argv);
    qm::DesktopApp quillmarch;
    return quillmarch.run();
}
