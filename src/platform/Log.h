#pragma once
// The engine log: leveled lines sent to any number of sinks (stderr when verbose, the log
// file, an in-memory capture for tests). Game code logs through the static helpers.

#include <fmt/format.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {

enum class LogLevel { Trace, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Writes "[level] text" lines to a stdio stream it does not own (stderr).
class StreamLogSink final : public LogSink {
public:
    explicit StreamLogSink(std::FILE* stream) : stream_(stream) {}
    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* stream_;
};

struct FileLogOptions {
    // Past this the file becomes "<path>.1" (replacing the older one) and a new file starts, so
    // a long session never fills the disk.
    std::size_t maxBytes = 4 * 1024 * 1024;
    // Trace lines come every frame; only a test game (--verbose) wants them.
    bool traces = false;
};

// Appends timestamped lines to a file; the file is opened on construction.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path, FileLogOptions options = {});
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view text) override;

private:
    void Rotate();

    std::mutex mutex_;  // the saving thread logs too
    std::string path_;
    FileLogOptions options_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
};

// Keeps every line in memory so tests can read what was logged.
class CaptureLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    std::vector<LogLine> Lines() const;
    // Number of lines whose text equals `text` exactly.
    int Count(std::string_view text) const;
    // True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Trace(std::string_view text) { Write(LogLevel::Trace, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Format on the stack: lines logged during play cost no heap block.
    template <typename... Args>
    static void Tracef(fmt::format_string<Args...> f, Args&&... args) {
        Writef(LogLevel::Trace, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Writef(LogLevel::Info, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        Writef(LogLevel::Warning, f, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Writef(LogLevel::Error, f, std::forward<Args>(args)...);
    }

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    // Whether lines are delivered at all (the release switch may turn the log off).
    static void SetEnabled(bool enabled);
    static bool Enabled();

private:
    template <typename... Args>
    static void Writef(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), f, std::forward<Args>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }
};

// Adds a capture sink for the lifetime of the scope; tests use it to read log lines.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink& operator*() { return *sink_; }
    CaptureLogSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CaptureLogSink> sink_;
};

}  // namespace rg::platform
