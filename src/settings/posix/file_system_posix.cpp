// The settings layer's file operations on POSIX systems (Linux, the BSDs, macOS).
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/file_system.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

std::string error_text(int error) {
    return std::strerror(error);
}

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Owns one descriptor and closes it on destruction, so every early return in read and write_new
// releases it.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting whether the last writes made it.
    bool close() {
        // The field is cleared before closing, so the destructor does not close the same number
        // again.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A partial write continues where it stopped and an interrupted call is retried; a
        // zero-byte write counts as failure, so the loop cannot spin forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

class PosixFileSystem final : public FileSystem {
  public:
    FileRead read(const fs::path& path, std::size_t limit) override {
        FileRead r;
        // Look before opening: opening a device can have effects of its own.
        struct stat st {};
        // stat follows links, so this looks at what a link leads to; a missing file, or a path
        // through something that is not a folder, reads as Missing rather than Failed.
        if (::stat(path.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) return r;
            return failed(errno);
        }
        if (!S_ISREG(st.st_mode)) return not_regular(kind_of(st.st_mode));
        // Non-blocking, so that a pipe swapped in since the look cannot hold the program.
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (fd.get() < 0) {
            if (errno == ENOENT) return r;
            return failed(errno);
        }
        // Checked again on the open descriptor, because the path may have been swapped for
        // something else after the first look.
        if (::fstat(fd.get(), &st) != 0) return failed(errno);
        if (!S_ISREG(st.st_mode)) return not_regular(kind_of(st.st_mode));
        const auto size = static_cast<unsigned long long>(st.st_size);
        // Compared before any buffer is allocated, so a huge file costs no memory.
        if (size > limit) {
            r.status = FileRead::Status::TooLarge;
            return r;
        }
        // One byte more than the size says: a file that holds more or less than its size (the
        // system's /proc and /sys entries) is no plain file.
        std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return failed(errno);
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // A 10-byte file reads 10 bytes and then reaches end of file, so it matches; an entry that
        // reports size 0 but yields data fills the spare byte, got is 1, and the entry is
        // rejected.
        if (got != size) return not_regular("its size is not what it holds");
        bytes.resize(got);
        r.status = FileRead::Status::Read;
        r.bytes = std::move(bytes);
        return r;
    }

    std::optional<unsigned> permissions(const fs::path& path) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return std::nullopt;
        // Only the nine read, write and execute bits are kept; set-id and sticky bits do not carry
        // over.
        return static_cast<unsigned>(st.st_mode & 0777);
    }

    std::optional<fs::path> link_target(const fs::path& path) override {
        std::error_code ec;
        // symlink_status does not follow the link, so only the path itself is tested; an error
        // reads as not a link.
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return std::nullopt;
        fs::path target = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        return target;
    }

    bool create_directories(const fs::path& dir) override {
        std::error_code ec;
        fs::create_directories(dir, ec);
        // Judged by whether a folder exists afterwards, so a folder that already existed counts as
        // success.
        return fs::is_directory(dir, ec);
    }

    Outcome write_new(const fs::path& path, std::string_view bytes,
                      std::optional<unsigned> mode) override {
        Descriptor fd(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd.get() < 0) return errno == EEXIST ? Outcome::NameTaken : Outcome::Failed;
        // The order is bytes, mode, fsync and then a checked close, and the chain stops at the
        // first step that fails.
        const bool ok = write_all(fd.get(), bytes) &&
                        (!mode || ::fchmod(fd.get(), static_cast<mode_t>(*mode)) == 0) &&
                        ::fsync(fd.get()) == 0 && fd.close();
        if (!ok) {
            ::unlink(path.c_str());
            return Outcome::Failed;
        }
        return Outcome::Done;
    }

    bool replace(const fs::path& from, const fs::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    // A second name first, which fails when the name is taken, then the old name goes.
    Outcome move_aside(const fs::path& from, const fs::path& to) override {
        // link fails with EEXIST when `to` exists, which gives a rename that cannot overwrite; if
        // the old name cannot be removed, the new one is dropped again.
        if (::link(from.c_str(), to.c_str()) != 0)
            return errno == EEXIST ? Outcome::NameTaken : Outcome::Failed;
        if (::unlink(from.c_str()) != 0) {
            ::unlink(to.c_str());
            return Outcome::Failed;
        }
        return Outcome::Done;
    }

    bool sync_directory(const fs::path& dir) override {
        // An empty path means the current folder; syncing the folder writes out its entries,
        // including a rename.
        Descriptor fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return fd.get() >= 0 && ::fsync(fd.get()) == 0;
    }

    bool remove(const fs::path& path) override { return ::unlink(path.c_str()) == 0; }

    std::vector<std::string> list(const fs::path& dir) override {
        std::vector<std::string> names;
        std::error_code ec;
        // The listing stops quietly at the first error and returns the names seen so far.
        for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end;
             !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }

  private:
    static FileRead failed(int error) {
        FileRead r;
        r.status = FileRead::Status::Failed;
        r.reason = error_text(error);
        return r;
    }
    static FileRead not_regular(std::string reason) {
        FileRead r;
        r.status = FileRead::Status::NotRegular;
        r.reason = std::move(reason);
        return r;
    }
};

}  // namespace

FileSystem& system_file_system() {
    // A single instance created on first use; the class holds no state.
    static PosixFileSystem instance;
    return instance;
}

}  // namespace qm
