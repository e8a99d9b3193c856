#pragma once

#include <QString>
#include <QStringList>

namespace qm {

// What --record asks for: frames of demo mode, painted off screen into a folder.
struct RecordOptions {
    QString folder;
    int seconds = 0;
    long long seed = 0;
    bool seed_given = false;
    int width = 0;       // 0: the whole width of a 1920-pixel screen
    double scale = 1.0;  // the UI scale of the picture
};

// The program's command line. The window system's own options (-platform, -display) pass through
// to Qt untouched.
struct CommandLine {
    enum class Action { Run, Help, Version, Record, CheckUpdate, Error };
    Action action = Action::Run;
    RecordOptions record;
    QString text;  // Help: the usage; Error: what is wrong, then the usage

    static CommandLine parse(const QStringList& arguments);
};

// The hidden option that runs the update check's helper process (see update_check_process.h).
inline constexpr char CHECK_UPDATE_OPTION[] = "check-for-update";

// The exit status of a command line that cannot be run.
inline constexpr int USAGE_EXIT_CODE = 2;

}  // namespace qm
