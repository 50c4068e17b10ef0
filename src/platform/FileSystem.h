#pragma once
// The few file operations the saved values need, behind an interface so a test can make any one
// of them fail. Every call returns 0 on success or an errno value; nothing throws.

#include <string>
#include <string_view>

namespace rg::platform {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Creates the folder and its parents when missing; fails when the path is not a folder we can
    // read and write.
    virtual int EnsureDirectory(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Regular files of at most a few MB only (see ReadBoundedFile for the errors).
    virtual int ReadFile(const std::string& path, std::string& contents) = 0;
    // Creates or truncates `path` for writing and stores its descriptor in `fd`.
    virtual int OpenForWrite(const std::string& path, int& fd) = 0;
    // Writes all of `data`, retrying short writes.
    virtual int Write(int fd, std::string_view data) = 0;
    virtual int Sync(int fd) = 0;
    // The descriptor is released even when this reports an error.
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    // Fails with EEXIST when `newPath` exists.
    virtual int Link(const std::string& existing, const std::string& newPath) = 0;
    virtual int Remove(const std::string& path) = 0;
    virtual int SyncDirectory(const std::string& path) = 0;
};

class PosixFileSystem final : public FileSystem {
public:
    int EnsureDirectory(const std::string& path) override;
    bool Exists(const std::string& path) override;
    int ReadFile(const std::string& path, std::string& contents) override;
    int OpenForWrite(const std::string& path, int& fd) override;
    int Write(int fd, std::string_view data) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Link(const std::string& existing, const std::string& newPath) override;
    int Remove(const std::string& path) override;
    int SyncDirectory(const std::string& path) override;
};

// The text for an errno value, safe to call from any thread.
std::string ErrnoText(int error);

}  // namespace rg::platform
