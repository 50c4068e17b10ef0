/*
 * Delivers each log line to a process-wide list of sinks that sits behind one mutex together with
 * the on/off switch. Log::Write copies the list under that mutex and calls the sinks after
 * releasing it, so two threads can be inside the same sink at once. The file and capture sinks
 * therefore lock a mutex of their own. The file sink also counts the bytes it writes and starts a
 * new file once the count reaches its limit.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>

namespace rg::platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool enabled = true;
};

// Built on first use, so code that logs while other static objects are still being constructed
// finds a ready list.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace: return "trace";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void StreamLogSink::Write(LogLevel level, std::string_view text) {
    fmt::print(stream_, "[{}] {}\n", LogLevelName(level), text);
    // Flushed per line, so the last lines before a crash are not left in the stdio buffer.
    std::fflush(stream_);
}

FileLogSink::FileLogSink(const std::string& path, FileLogOptions options)
    : path_(path), options_(options), file_(std::fopen(path.c_str(), "a")) {
    // Append mode keeps lines from earlier runs, so the size count has to start from the file's
    // present length. If the seek fails, it starts at 0.
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0) {
        const long at = std::ftell(file_);
        size_ = at > 0 ? static_cast<std::size_t>(at) : 0;
    }
}

// Called with mutex_ held and file_ open. Leaves file_ null when the new file cannot be opened,
// which Write checks afterwards.
void FileLogSink::Rotate() {
    std::fclose(file_);
    // The old file is only a help for reading what happened; failing to keep it loses nothing saved.
    std::rename(path_.c_str(), (path_ + ".1").c_str());
    file_ = std::fopen(path_.c_str(), "w");
    size_ = 0;
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Trace && !options_.traces) return;
    std::lock_guard lock(mutex_);
    if (!file_) return;
    // Tested before writing, so a file may pass the limit by one line: with maxBytes 100 and size
    // 90, a 30-byte line makes 120 and the next line rotates.
    if (size_ >= options_.maxBytes) {
        Rotate();
        if (!file_) return;
    }
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    fmt::memory_buffer line;  // on the stack for all but very long lines
    fmt::format_to(std::back_inserter(line), "{} [{}] {}\n", stamp, LogLevelName(level), text);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
    size_ += line.size();
}

void CaptureLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

// Returns a copy, so a test can walk the lines while other threads go on logging.
std::vector<LogLine> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int CaptureLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::Write(LogLevel level, std::string_view text) {
    // Sinks are copied out so a sink may log or unregister without deadlocking; the copies are
    // kept per thread and nesting level, so logging allocates nothing once warmed up.
    thread_local std::deque<std::vector<std::shared_ptr<LogSink>>> scratch;  // stable under nesting
    thread_local std::size_t depth = 0;
    if (scratch.size() <= depth) scratch.emplace_back();
    // A sink that logs from its own Write gets scratch[1] while the outer call is still walking
    // scratch[0], so the nested call does not overwrite the list in use.
    std::vector<std::shared_ptr<LogSink>>& sinks = scratch[depth];
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.enabled) return;
        sinks.assign(state.sinks.begin(), state.sinks.end());
    }
    ++depth;
    for (auto& sink : sinks) sink->Write(level, text);
    --depth;
    // Keeps the capacity but drops the references; otherwise a removed sink would stay alive until
    // this thread logged again.
    sinks.clear();
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Drops every entry for this sink, so one added twice is gone after a single call; an unknown
    // sink changes nothing.
    std::erase(state.sinks, sink);
}

void Log::ClearSinks() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.clear();
}

void Log::SetEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.enabled = enabled;
}

bool Log::Enabled() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.enabled;
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) {
    Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace rg::platform
