#include "settings/store.h"

#include "base/text.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace qm {

namespace fs = std::filesystem;

namespace {

std::string env_or_empty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string home_dir() {
#ifdef _WIN32
    std::string h = env_or_empty("USERPROFILE");
#else
    std::string h = env_or_empty("HOME");
#endif
    return h.empty() ? std::string(".") : h;
}

}  // namespace

fs::path get_quillmarch_data_dir() {
#ifdef _WIN32
    std::string base = env_or_empty("APPDATA");
    return base.empty() ? fs::path("QuillMarch") : fs::path(base) / "QuillMarch";
#else
    return fs::path(home_dir()) / ".quillmarch";
#endif
}

std::optional<std::string> read_file(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<json> parse_settings(std::string_view text) {
    json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

json read_settings_file(const fs::path& path) {
    auto text = read_file(path);
    if (!text) return json::object();
    auto map = parse_settings(*text);
    return map ? *map : json::object();
}

std::string format_settings(const json& settings) {
    if (settings.is_object() && settings.empty()) return "{}";
    return settings.dump(2, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
}

bool write_file_atomic(const fs::path& target, std::string_view bytes) {
    std::error_code ec;
    fs::path dir = target.parent_path();
    if (!dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) return false;
    }
    thread_local std::mt19937 salt{std::random_device{}()};
    fs::path tmp = target;
    tmp += ".tmp" + std::to_string(salt() % 1000000u);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool write_settings_file(const fs::path& path, const json& settings) {
    try {
        // A file the program cannot read would be replaced by the few keys being written now;
        // keep the user's hand-edited content beside it instead of losing it.
        if (auto old = read_file(path); old && !parse_settings(*old)) {
            fs::path keep = path;
            keep += ".unreadable";
            write_file_atomic(keep, *old);
        }
        return write_file_atomic(path,
                                 format_settings(settings.is_object() ? settings : json::object()));
    } catch (...) {
        // Settings writes never disturb the show.
        return false;
    }
}

std::optional<bool> env_bool(const char* name) {
    const char* raw = std::getenv(name);
    if (!raw) return std::nullopt;
    const std::string v = trim_lower(raw);
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return std::nullopt;
}

}  // namespace qm
