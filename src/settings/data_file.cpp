#include "settings/data_file.h"

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace qm {

namespace fs = std::filesystem;

namespace {

constexpr int MAX_LINK_HOPS = 40;
constexpr int MAX_ASIDE_NAMES = 1000;
constexpr int TEMP_ATTEMPTS = 16;

// "<name>.tmp" and six digits; earlier versions wrote one to six digits.
std::string temporary_name(const fs::path& name) {
    thread_local std::mt19937 salt{std::random_device{}()};
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(salt() % 1000000u));
    return name.string() + ".tmp" + digits;
}

bool is_temporary_of(const std::string& candidate, const std::string& name) {
    const std::string prefix = name + ".tmp";
    if (candidate.size() <= prefix.size() || candidate.size() > prefix.size() + 6) return false;
    if (candidate.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < candidate.size(); ++i)
        if (candidate[i] < '0' || candidate[i] > '9') return false;
    return true;
}

fs::path aside_name(const fs::path& real, int n) {
    fs::path p = real;
    p += n == 0 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
    return p;
}

}  // namespace

DataFile::DataFile(fs::path path, FileSystem& fs) : path_(std::move(path)), fs_(fs) {}

fs::path DataFile::real_path() const {
    fs::path p = path_;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        const std::optional<fs::path> target = fs_.link_target(p);
        if (!target) return p;
        p = target->is_absolute() ? *target : p.parent_path() / *target;
    }
    return p;  // a loop of links: every step that follows fails on it
}

void DataFile::leave_alone(std::string_view why) {
    if (left_alone_) return;
    left_alone_ = true;
    std::printf("QuillMarch: %s is left untouched this run (%.*s); using defaults in memory.\n",
                path_.string().c_str(), static_cast<int>(why.size()), why.data());
    std::fflush(stdout);
}

std::optional<std::string> DataFile::read() {
    if (left_alone_) return std::nullopt;
    try {
        FileRead r = fs_.read(path_, MAX_FILE_BYTES);
        switch (r.status) {
            case FileRead::Status::Missing:
                return std::nullopt;
            case FileRead::Status::Read:
                return std::move(r.bytes);
            case FileRead::Status::TooLarge:
                set_aside("larger than 1 MiB");
                return std::nullopt;
            case FileRead::Status::NotRegular:
            case FileRead::Status::Failed:
                leave_alone(r.reason);
                return std::nullopt;
        }
    } catch (...) {
        leave_alone("it could not be read");
    }
    return std::nullopt;
}

void DataFile::set_aside(std::string_view why) {
    if (left_alone_) return;
    try {
        const fs::path real = real_path();
        const std::optional<unsigned> mode = fs_.permissions(real);
        for (int n = 0; n < MAX_ASIDE_NAMES; ++n) {
            switch (fs_.move_aside(real, aside_name(real, n))) {
                case Outcome::Done:
                    set_aside_mode_ = mode;
                    return;
                case Outcome::NameTaken:
                    continue;
                case Outcome::Failed:
                    leave_alone(std::string(why) + ", and it could not be kept aside");
                    return;
            }
        }
        leave_alone(std::string(why) + ", and every name to keep it aside is taken");
    } catch (...) {
        leave_alone(std::string(why) + ", and it could not be kept aside");
    }
}

bool DataFile::write(std::string_view bytes) {
    if (left_alone_ || bytes.size() > MAX_FILE_BYTES) return false;
    try {
        const fs::path real = real_path();
        const fs::path dir = real.parent_path();
        if (!dir.empty() && !fs_.create_directories(dir)) return false;
        std::optional<unsigned> mode = fs_.permissions(real);
        if (!mode) mode = set_aside_mode_;
        fs::path temporary;
        Outcome created = Outcome::NameTaken;
        for (int attempt = 0; attempt < TEMP_ATTEMPTS && created == Outcome::NameTaken; ++attempt) {
            temporary = dir / temporary_name(real.filename());
            created = fs_.write_new(temporary, bytes, mode);
        }
        if (created != Outcome::Done) return false;
        if (!fs_.replace(temporary, real)) {
            fs_.remove(temporary);
            return false;
        }
        set_aside_mode_.reset();
        // The rename is done; a folder that cannot be flushed leaves it to the system.
        fs_.sync_directory(dir);
        return true;
    } catch (...) {
        return false;
    }
}

void DataFile::remove_stale_temporaries() {
    try {
        const fs::path real = real_path();
        std::vector<fs::path> places{path_};
        if (real != path_) places.push_back(real);
        for (const fs::path& p : places) {
            const std::string name = p.filename().string();
            for (const std::string& entry : fs_.list(p.parent_path()))
                if (is_temporary_of(entry, name)) fs_.remove(p.parent_path() / entry);
        }
    } catch (...) {
        // Left for the next start.
    }
}

}  // namespace qm
