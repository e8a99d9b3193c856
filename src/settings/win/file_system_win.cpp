// The settings layer's file operations on Windows. Windows keeps no POSIX permission bits (a new
// file takes its folder's access rules), and MOVEFILE_WRITE_THROUGH puts a rename on the disk, so
// folders need no flush of their own.
#include <windows.h>

#include <system_error>

#include "settings/file_system.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// Owns one Win32 handle and closes it on destruction; close() releases it early and reports
// whether CloseHandle succeeded, so a failed close can fail a write.
class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool close() {
        if (h_ == INVALID_HANDLE_VALUE) return false;
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return CloseHandle(h) != 0;
    }

  private:
    HANDLE h_;
};

std::string error_text(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// For either code, read returns a default FileRead instead of a failure.
bool missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// CREATE_NEW and a rename without replacing report a taken name with either code; callers see both
// as NameTaken.
bool taken(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

class WindowsFileSystem final : public FileSystem {
  public:
    FileRead read(const fs::path& path, std::size_t limit) override {
        FileRead r;
        // Attributes are checked first, so a folder is reported as not regular instead of failing
        // to open.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            if (missing(error)) return r;
            return failed(error);
        }
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return not_regular("a folder");
        // Sharing read, write and delete lets the file be read while another process holds it open
        // or renames it.
        Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (missing(error)) return r;
            return failed(error);
        }
        if (GetFileType(file.get()) != FILE_TYPE_DISK) return not_regular("not a regular file");
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file.get(), &size)) return failed(GetLastError());
        if (static_cast<unsigned long long>(size.QuadPart) > limit) {
            r.status = FileRead::Status::TooLarge;
            return r;
        }
        // One byte more than the reported size is requested, so a file that grew after
        // GetFileSizeEx is caught: with a size of 10, reading 11 bytes makes got differ and the
        // read is refused.
        std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            DWORD n = 0;
            if (!ReadFile(file.get(), bytes.data() + got, static_cast<DWORD>(bytes.size() - got),
                          &n, nullptr))
                return failed(GetLastError());
            if (n == 0) break;
            got += n;
        }
        if (got != static_cast<std::size_t>(size.QuadPart))
            return not_regular("its size is not what it holds");
        bytes.resize(got);
        r.status = FileRead::Status::Read;
        r.bytes = std::move(bytes);
        return r;
    }

    std::optional<unsigned> permissions(const fs::path&) override { return std::nullopt; }

    std::optional<fs::path> link_target(const fs::path& path) override {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return std::nullopt;
        fs::path target = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        return target;
    }

    bool create_directories(const fs::path& dir) override {
        std::error_code ec;
        fs::create_directories(dir, ec);
        // Success is judged by the folder existing afterwards, so a folder that was already there
        // counts as done.
        return fs::is_directory(dir, ec);
    }

    Outcome write_new(const fs::path& path, std::string_view bytes,
                      std::optional<unsigned>) override {
        // Share mode 0 keeps others out while writing, and CREATE_NEW fails instead of overwriting
        // an existing file.
        Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE)
            return taken(GetLastError()) ? Outcome::NameTaken : Outcome::Failed;
        bool ok = true;
        // WriteFile may write less than asked, so the loop advances by n; a zero count ends it as
        // a failure so it cannot spin.
        while (ok && !bytes.empty()) {
            DWORD n = 0;
            ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n,
                           nullptr) != 0 &&
                 n > 0;
            if (ok) bytes.remove_prefix(n);
        }
        // The data is flushed and the handle closed before success is reported, so a later rename
        // never moves an unflushed file.
        ok = ok && FlushFileBuffers(file.get()) != 0 && file.close();
        if (!ok) {
            // A partly written file is deleted, so nothing half-written stays beside the target.
            file.close();
            DeleteFileW(path.c_str());
            return Outcome::Failed;
        }
        return Outcome::Done;
    }

    bool replace(const fs::path& from, const fs::path& to) override {
        return MoveFileExW(from.c_str(), to.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }

    Outcome move_aside(const fs::path& from, const fs::path& to) override {
        // Without MOVEFILE_REPLACE_EXISTING, an existing target fails and is reported as
        // NameTaken.
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return Outcome::Done;
        return taken(GetLastError()) ? Outcome::NameTaken : Outcome::Failed;
    }

    bool sync_directory(const fs::path&) override { return true; }

    bool remove(const fs::path& path) override { return DeleteFileW(path.c_str()) != 0; }

    std::vector<std::string> list(const fs::path& dir) override {
        std::vector<std::string> names;
        std::error_code ec;
        // An empty path lists the current folder; an iteration error ends the list with the names
        // gathered so far.
        for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end;
             !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }

  private:
    static FileRead failed(DWORD error) {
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

// One process-wide instance, created on first use.
FileSystem& system_file_system() {
    static WindowsFileSystem instance;
    return instance;
}

}  // namespace qm
