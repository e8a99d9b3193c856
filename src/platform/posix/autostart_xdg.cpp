// Starting at login on XDG desktops: an autostart entry in $XDG_CONFIG_HOME/autostart (by
// default ~/.config/autostart) that the session starts at every login.
#include <cstdlib>

#include "platform/platform.h"

namespace qm::platform {

namespace {

// The Exec key's quoting: the path inside double quotes with ", `, $ and \ escaped; then the
// string escape of every backslash, and % doubled, since Exec gives it a meaning of its own.
std::string exec_value(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '%') {
            value += "%%";
        } else if (c == '\n' || c == '\r') {
            value += ' ';  // a line break cannot be part of a key's value
        } else {
            value += c;
        }
    }
    return value;
}

std::filesystem::path config_home() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".config";
}

}  // namespace

std::filesystem::path autostart_path() {
    return config_home() / "autostart" / "QuillMarch.desktop";
}

std::string autostart_text(const std::string& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=QuillMarch\n"
           "Comment=A tiny flea circus that your typing and clicks wind up\n"
           "Exec=" +
           exec_value(executable) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace qm::platform
