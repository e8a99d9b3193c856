/*
 * Keeps a data file's contents from being lost: reads are bounded and sorted by outcome, an
 * unusable file is renamed aside under the first free ".unreadable" name, and every write goes
 * into a fresh temporary file beside the link-resolved target, which is then renamed over it.
 * DataFile and write_durably share the link resolution, the temporary naming and the sweep of old
 * temporaries, all through the injected FileSystem. Once a DataFile is left alone, its read,
 * set_aside and write do nothing more for the rest of the object's life.
 */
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
    // salt() % 1000000 gives 0 .. 999999, printed zero-padded, so 42 becomes "000042" and every
    // new name carries exactly six digits; eight bytes hold them and the terminator.
    std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(salt() % 1000000u));
    return name.string() + ".tmp" + digits;
}

// Matches `name` + ".tmp" followed by one to six digits and nothing else: for "a.json",
// "a.json.tmp042" matches, while "a.json.tmp" and "a.json.tmp0x" do not.
bool is_temporary_of(const std::string& candidate, const std::string& name) {
    const std::string prefix = name + ".tmp";
    if (candidate.size() <= prefix.size() || candidate.size() > prefix.size() + 6) return false;
    if (candidate.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < candidate.size(); ++i)
        if (candidate[i] < '0' || candidate[i] > '9') return false;
    return true;
}

// The file `path` names, with every link followed.
fs::path resolve_links(FileSystem& fs, const fs::path& path) {
    fs::path p = path;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        const std::optional<fs::path> target = fs.link_target(p);
        if (!target) return p;
        // A relative target is resolved from the link's own folder: a link "cfg/s.json" to
        // "../real.json" leads to "cfg/../real.json".
        p = target->is_absolute() ? *target : p.parent_path() / *target;
    }
    return p;  // a loop of links: every step that follows fails on it
}

// Temporary files of our naming beside `path`, and beside the file a link leads to.
void remove_temporaries_of(FileSystem& fs, const fs::path& path) {
    // Both the given path and its resolved file are swept, because temporaries are created beside
    // the resolved file; when the two are equal, the folder is listed once.
    const fs::path real = resolve_links(fs, path);
    std::vector<fs::path> places{path};
    if (real != path) places.push_back(real);
    for (const fs::path& p : places) {
        const std::string name = p.filename().string();
        for (const std::string& entry : fs.list(p.parent_path()))
            if (is_temporary_of(entry, name)) fs.remove(p.parent_path() / entry);
    }
}

bool replace_durably(FileSystem& fs, const fs::path& path, std::string_view bytes,
                     std::optional<unsigned> mode_if_new) {
    const fs::path real = resolve_links(fs, path);
    const fs::path dir = real.parent_path();
    if (!dir.empty() && !fs.create_directories(dir)) return false;
    // The current file's bits win; `mode_if_new` applies only when nothing exists at the resolved
    // path, and an empty mode leaves write_new's default.
    std::optional<unsigned> mode = fs.permissions(real);
    if (!mode) mode = mode_if_new;
    fs::path temporary;
    Outcome created = Outcome::NameTaken;
    // Only NameTaken retries with a new random name; Done or Failed ends the loop at once.
    for (int attempt = 0; attempt < TEMP_ATTEMPTS && created == Outcome::NameTaken; ++attempt) {
        temporary = dir / temporary_name(real.filename());
        created = fs.write_new(temporary, bytes, mode);
    }
    if (created != Outcome::Done) return false;
    // When the rename fails, the temporary is removed and the target still holds the old bytes.
    if (!fs.replace(temporary, real)) {
        fs.remove(temporary);
        return false;
    }
    // The rename is done; a folder that cannot be flushed leaves it to the system.
    fs.sync_directory(dir);
    return true;
}

fs::path aside_name(const fs::path& real, int n) {
    fs::path p = real;
    p += n == 0 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
    return p;
}

}  // namespace

DataFile::DataFile(fs::path path, FileSystem& fs) : path_(std::move(path)), fs_(fs) {}

bool write_durably(FileSystem& fs, const fs::path& path, std::string_view bytes,
                   std::optional<unsigned> mode_if_new) {
    try {
        // The sweep runs before this write creates its own temporary, so that temporary is never
        // swept; a sweep failure does not stop the write.
        remove_temporaries_of(fs, path);
    } catch (...) {
        // Left for the next write.
    }
    try {
        return replace_durably(fs, path, bytes, mode_if_new);
    } catch (...) {
        return false;
    }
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
                // A file that is too large is moved aside rather than left alone, so that a later
                // write can create a fresh file in its place.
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
        // The resolved file is renamed, not the link, so the link then leads nowhere and the next
        // write creates the file it names.
        const fs::path real = resolve_links(fs_, path_);
        // Taken before the move, so the file a later write creates gets the same bits.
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
    // Refused before touching the disk, so every file written can be read back under the same
    // limit.
    if (left_alone_ || bytes.size() > MAX_FILE_BYTES) return false;
    try {
        if (!replace_durably(fs_, path_, bytes, set_aside_mode_)) return false;
        // Once a file exists again, later writes use that file's own bits.
        set_aside_mode_.reset();
        return true;
    } catch (...) {
        return false;
    }
}

void DataFile::remove_stale_temporaries() {
    try {
        remove_temporaries_of(fs_, path_);
    } catch (...) {
        // Left for the next start.
    }
}

}  // namespace qm
