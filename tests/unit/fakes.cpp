/*
 * TempHome gives each test a fresh, randomly named folder under QM_TEST_TMP, or under the system
 * temp folder when that is unset. It points HOME and APPDATA at that folder, and its destructor
 * puts both back and deletes the folder. The settings and stats helpers write and read whole files
 * under data_dir(), creating missing folders first. ScopedEnv saves one variable, sets or unsets
 * it, and restores it the same way.
 */
#include "fakes.h"

#include <fstream>
#include <random>
#include <sstream>

namespace qm::test {

namespace fs = std::filesystem;

namespace {
void set_env(const char* name, const std::string* value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}
}  // namespace

TempHome::TempHome() {
    const char* base = std::getenv("QM_TEST_TMP");
    fs::path root = base ? fs::path(base) : fs::temp_directory_path();
    std::random_device rd;
    // Two random_device draws are joined so that tests running at the same time are unlikely to
    // pick the same folder name.
    path = root / ("home-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
    // The had_ flags let the destructor unset a variable that was absent, rather than setting it
    // to an empty value.
    if (const char* h = std::getenv("HOME")) had_home_ = true, old_home_ = h;
    if (const char* a = std::getenv("APPDATA")) had_appdata_ = true, old_appdata_ = a;
    std::string p = path.string();
    set_env("HOME", &p);
    set_env("APPDATA", &p);
}

TempHome::~TempHome() {
    set_env("HOME", had_home_ ? &old_home_ : nullptr);
    set_env("APPDATA", had_appdata_ ? &old_appdata_ : nullptr);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    fs::remove_all(path, ec);
}

fs::path TempHome::data_dir() const {
    return path / ".quillmarch";
}

namespace {
void write_text(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

void TempHome::write_settings(const std::string& text) const {
    write_text(settings(), text);
}

std::string TempHome::read_settings() const {
    return read_text(settings());
}

void TempHome::write_stats(const std::string& text) const {
    write_text(stats(), text);
}

std::string TempHome::read_stats() const {
    return read_text(stats());
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* v = std::getenv(name)) had_ = true, old_ = v;
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    set_env(name_.c_str(), had_ ? &old_ : nullptr);
}

}  // namespace qm::test
