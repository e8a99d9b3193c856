#include <QApplication>
#include <cstdio>

#include "desktop/command_line.h"
#include "desktop/desktop_app.h"
#include "desktop/recorder.h"
#include "desktop/single_instance.h"
#include "desktop/update_check_process.h"
#include "platform/platform.h"
#include "settings/store.h"

namespace {

void print_banner() {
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
}

}  // namespace

int main(int argc, char** argv) {
    // Read before Qt starts: --help, --version and a bad option need no display, and a recording
    // must choose the off-screen platform before the application exists.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const qm::CommandLine line = qm::CommandLine::parse(arguments);
    switch (line.action) {
        case qm::CommandLine::Action::Help:
        case qm::CommandLine::Action::Version:
            std::printf("%s\n", qPrintable(line.text));
            return 0;
        case qm::CommandLine::Action::Error:
            std::fprintf(stderr, "%s\n", qPrintable(line.text));
            return qm::USAGE_EXIT_CODE;
        case qm::CommandLine::Action::Record: {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication app(argc, argv);
            return qm::record_demo(line.record);
        }
        case qm::CommandLine::Action::CheckUpdate: {
            QCoreApplication app(argc, argv);
            return qm::run_update_check_helper();
        }
        case qm::CommandLine::Action::Run:
            break;
    }

    QApplication app(argc, argv);
    // Before any window: a second start only asks the running circus to show itself.
    qm::SingleInstance instance(qm::platform::data_directory());
    if (instance.claim() == qm::SingleInstance::Claim::Running) {
        std::printf("QuillMarch is already running; it was asked to show itself.\n");
        return 0;
    }
    print_banner();
    qm::DesktopApp quillmarch(arguments, &instance);
    return quillmarch.run();
}
