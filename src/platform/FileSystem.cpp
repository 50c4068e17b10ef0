/*
 * Carries out the file operations with POSIX calls and hands failures back as errno values.
 * Reading goes through ReadBoundedFile and its limits. Writing is split into steps that share a
 * plain descriptor: the caller gets it from OpenForWrite, passes it to Write and Sync, and must
 * give it to Close.
 */
#include "platform/FileSystem.h"

#include "platform/BoundedInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace rg::platform {
namespace {

// Closes a descriptor that a read path opened, whatever way the function leaves.
class ReadDescriptor {
public:
    explicit ReadDescriptor(int fd) : fd_(fd) {}
    ~ReadDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Takes the call's result as its argument, so errno is read straight after the call, before
// anything else can change it.
int ResultOf(int rc) { return rc == 0 ? 0 : errno; }

}  // namespace

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

int PosixFileSystem::EnsureDirectory(const std::string& path) {
    if (path.empty()) return ENOENT;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return ec.value();
    struct stat info {};
    // An existing folder is no error above, so its type and our access to it are checked
    // separately.
    if (::stat(path.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    return ResultOf(::access(path.c_str(), R_OK | W_OK | X_OK));
}

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing.
    return ::lstat(path.c_str(), &info) == 0;
}

int PosixFileSystem::ReadFile(const std::string& path, std::string& contents) {
    return ReadBoundedFile(path, contents);
}

int PosixFileSystem::OpenForWrite(const std::string& path, int& fd) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? errno : 0;
}

int PosixFileSystem::Write(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // If 4 of 10 bytes were taken, the next round offers the remaining 6.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int PosixFileSystem::Sync(int fd) { return ResultOf(::fsync(fd)); }

int PosixFileSystem::Close(int fd) {
    // On Linux the descriptor is gone even when close reports EINTR; never retry it.
    return ResultOf(::close(fd));
}

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    return ResultOf(::rename(from.c_str(), to.c_str()));
}

int PosixFileSystem::Link(const std::string& existing, const std::string& newPath) {
    return ResultOf(::link(existing.c_str(), newPath.c_str()));
}

int PosixFileSystem::Remove(const std::string& path) { return ResultOf(::unlink(path.c_str())); }

int PosixFileSystem::SyncDirectory(const std::string& path) {
    // A folder can be opened only for reading, and that is enough for fsync.
    const ReadDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return errno;
    if (::fsync(dir.Get()) == 0) return 0;
    // Some file systems cannot sync a folder at all; the renames are as durable as they get there.
    if (errno == EINVAL || errno == ENOTSUP) return 0;
    // The value is copied before the destructor closes the folder, so close cannot overwrite it.
    return errno;
}

}  // namespace rg::platform
