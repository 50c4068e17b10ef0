/*
 * Records a session's inputs as lines of text and reads them back. ReplayWriter::Create writes the
 * header, Frame and Event append lines in the order of play, and Finish adds an end line with the
 * frame count. In the other direction ReadReplay loads a file of limited size and ParseReplay
 * hands its text to Parser, which reads the header in fixed order and then the frames, stopping at
 * the first error. Both directions share the name tables and the limits, and EventLine and
 * ReadEvent must change together. Numbers with fractions are written in hexadecimal so that they
 * come back bit for bit.
 */
#include "app/ReplayFile.h"

#include "platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace rg::app {

using namespace rg::platform;

namespace {

// The reader wants the whole first line to equal this, so changing it makes every file written
// before unreadable.
constexpr std::string_view kMagic = "railguard-replay 1";

// Searched by key when writing and by name when reading. A key without a row here is left out of
// the recording, so a newly handled key needs one.
struct KeyName {
    Key key;
    std::string_view name;
};
constexpr std::array<KeyName, 6> kKeyNames{{{Key::Escape, "escape"},
                                            {Key::F11, "f11"},
                                            {Key::F12, "f12"},
                                            {Key::Enter, "enter"},
                                            {Key::M, "m"},
                                            {Key::Space, "space"}}};

// Works as the key table does: a button without a row is not recorded, and a renamed one makes
// older recordings fail to parse.
struct ButtonName {
    GamepadButton button;
    std::string_view name;
};
constexpr std::array<ButtonName, 7> kButtonNames{{{GamepadButton::A, "a"},
                                                  {GamepadButton::B, "b"},
                                                  {GamepadButton::Start, "start"},
                                                  {GamepadButton::DpadUp, "up"},
                                                  {GamepadButton::DpadDown, "down"},
                                                  {GamepadButton::DpadLeft, "left"},
                                                  {GamepadButton::DpadRight, "right"}}};

// "0x1.8p+3", "-0x1p-1": the hexadecimal form C reads too.
std::string Hex(double value) {
    std::array<char, 64> buffer{};
    // The sign is taken off first because the "0x" that to_chars leaves out has to go between it
    // and the digits. Testing the sign bit rather than comparing with 0 keeps the sign of -0.0.
    const bool negative = std::signbit(value);
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), negative ? -value : value,
                                   std::chars_format::hex);
    if (ec != std::errc{}) return "0x0p+0";
    return (negative ? "-0x" : "0x") + std::string(buffer.data(), end);
}

std::string PrefsLine(const KeyValueMap& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            object[key] = *number;
        } else {
            // A value that is not a 64-bit integer has to be a string here, or std::get throws.
            object[key] = std::get<std::string>(value);
        }
    }
    // The indent of -1 keeps the object on one line, and line breaks inside strings come out
    // escaped, which a format of one line per field depends on. Bytes that are not valid UTF-8 are
    // replaced instead of making dump throw.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Gives the whole line with its newline, or an empty string for a key or button that has no name.
// A finger going down at (12, -0.5) during the scene becomes "a p d 0x1.8p+3 -0x1p-1".
std::string EventLine(const ReplayEvent& e) {
    const char* when = e.duringScene ? "a" : "b";
    switch (e.kind) {
        case ReplayEvent::Kind::Pointer: {
            const char phase = e.pointer.phase == PointerPhase::Down ? 'd' : e.pointer.phase == PointerPhase::Up ? 'u' : 'm';
            return fmt::format("{} p {} {} {}\n", when, phase, Hex(e.pointer.position.x), Hex(e.pointer.position.y));
        }
        case ReplayEvent::Kind::Key:
            for (const KeyName& k : kKeyNames) {
                if (k.key == e.key.key) return fmt::format("{} k {} {} {}\n", when, k.name, e.key.down ? 1 : 0, e.key.alt ? 1 : 0);
            }
            return {};
        case ReplayEvent::Kind::Gamepad:
            switch (e.gamepad.kind) {
                case GamepadEventKind::Button:
                    for (const ButtonName& b : kButtonNames) {
                        if (b.button == e.gamepad.button) return fmt::format("{} g button {} {}\n", when, b.name, e.gamepad.down ? 1 : 0);
                    }
                    return {};
                case GamepadEventKind::Stick:
                    return fmt::format("{} g stick {} {}\n", when, Hex(e.gamepad.stick.x), Hex(e.gamepad.stick.y));
                case GamepadEventKind::Added: return fmt::format("{} g added\n", when);
                case GamepadEventKind::Removed: return fmt::format("{} g removed\n", when);
            }
            return {};
        case ReplayEvent::Kind::Window:
            return fmt::format("{} w {} {}\n", when,
                               e.window == AppPauseState::WindowChange::Focus ? "focus" : "minimise",
                               e.windowValue ? 1 : 0);
    }
    return {};
}

// One line's words, each with the column it starts at.
class Words {
public:
    // The line and the name are referred to, not copied, so both must outlive this object.
    Words(std::string_view line, std::size_t number, const std::string& name)
        : line_(line), number_(number), name_(name) {}

    bool AtEnd() const { return pos_ >= line_.size(); }
    // Splits at single spaces, so two in a row give an empty word between them. Past the end it
    // keeps returning an empty word, with start_ at the line's end, and the callers' checks then
    // report a missing value there. In "a k m 1 0" the words start at columns 1, 3, 5, 7 and 9.
    std::string_view Next() {
        start_ = pos_;
        const std::size_t space = line_.find(' ', pos_);
        const std::size_t end = space == std::string_view::npos ? line_.size() : space;
        std::string_view word = line_.substr(pos_, end - pos_);
        pos_ = space == std::string_view::npos ? line_.size() : space + 1;
        return word;
    }
    // For values that may hold spaces themselves, such as the saved values' JSON.
    std::string_view Rest() {
        start_ = pos_;
        std::string_view rest = line_.substr(pos_);
        pos_ = line_.size();
        return rest;
    }
    // A message about the word read last.
    std::string Error(std::string_view what) const {
        return fmt::format("the replay '{}' is damaged at line {}, column {}: {}", name_, number_, start_ + 1, what);
    }
    std::string ErrorAtEnd(std::string_view what) {
        start_ = line_.size();
        return Error(what);
    }

private:
    std::string_view line_;
    std::size_t number_;
    const std::string& name_;
    std::size_t pos_ = 0;
    std::size_t start_ = 0;
};

// The whole text has to be the number: "12x" fails because ptr stops at the x. By then value
// already holds 12, so a caller must not use it after a false.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

bool ParseHex(std::string_view text, double& value) {
    if (text.empty()) return false;
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // from_chars does not take the "0x" itself, so it is checked and cut off here, after the sign.
    // "-0x1p-1" is read as "1p-1", which is 0.5, and then negated. The length check asks for at
    // least one character after the prefix.
    if (text.size() < 3 || text.substr(0, 2) != "0x") return false;
    text.remove_prefix(2);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::hex);
    // from_chars also reads "inf" and "nan", which must not reach the time steps or coordinates.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return false;
    if (negative) value = -value;
    return true;
}

// Goes through the text once: pos_ and number_ move only forward, so each Parser serves a single
// Run. It keeps a view of the text and a reference to the name, and both must outlive it.
class Parser {
public:
    Parser(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    ReplayLoad Run() {
        ReplayLoad out;
        Replay replay;
        if (!ReadHeader(replay.header, out.error)) return out;
        if (!ReadFrames(replay, out.error)) return out;
        // Handed over only after both parts succeed, so a failed load carries its error and none
        // of the frames read so far.
        out.replay = std::move(replay);
        return out;
    }

private:
    // The next line, or nothing at the end of the text. A line cut short by a crash (no newline)
    // counts as missing.
    std::optional<std::string_view> NextLine() {
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t newline = text_.find('\n', pos_);
        if (newline == std::string_view::npos) {
            pos_ = text_.size();
            ++number_;
            // The caller gets the same empty answer as at a proper end of the text. This flag lets
            // the check after the end line notice that half a line was there.
            cutShort_ = true;
            return std::nullopt;
        }
        std::string_view line = text_.substr(pos_, newline - pos_);
        pos_ = newline + 1;
        ++number_;
        return line;
    }

    std::string Missing(std::string_view what) const {
        return fmt::format("the replay '{}' is damaged at line {}, column 1: {} expected{}", name_, number_ + 1, what,
                           pos_ >= text_.size() ? " (the file ends here)" : "");
    }

    // Takes the next line, which must be the key, a space and a value that is not empty; this is
    // why an absent setting is written as "-". The value is a view into the text. On success
    // valueWords_ is left ready for a caller that finds the value wrong.
    bool Field(std::string_view key, std::string_view& value, std::string& error) {
        auto line = NextLine();
        if (!line) {
            error = Missing(fmt::format("the '{}' line", key));
            return false;
        }
        if (line->size() > ReplayLimits::kMaxLineBytes) {
            error = Words(*line, number_, name_).Error("the line is too long");
            return false;
        }
        Words words(*line, number_, name_);
        if (words.Next() != key) {
            error = words.Error(fmt::format("'{}' expected", key));
            return false;
        }
        value = words.Rest();
        if (value.empty()) {
            error = words.ErrorAtEnd(fmt::format("the '{}' line has no value", key));
            return false;
        }
        // Having skipped the key, the caller calls Next and then Error to point at the value: for
        // "seed abc" that is column 6. It is emplaced because Words holds a reference and so
        // cannot be assigned.
        valueWords_.emplace(*line, number_, name_);
        valueWords_->Next();
        return true;
    }

    bool Flag(std::string_view key, bool& flag, std::string& error) {
        std::string_view value;
        if (!Field(key, value, error)) return false;
        if (value != "0" && value != "1") {
            valueWords_->Next();
            error = valueWords_->Error(fmt::format("'{}' is 0 or 1, not '{}'", key, value));
            return false;
        }
        flag = value == "1";
        return true;
    }

    // The fields come in exactly the order in which ReplayWriter::Create writes them; a field
    // added or moved in one place has to be added or moved in the other.
    bool ReadHeader(ReplayHeader& header, std::string& error) {
        auto magic = NextLine();
        if (!magic || *magic != kMagic) {
            error = fmt::format("'{}' is not a railguard replay (its first line is not '{}')", name_, kMagic);
            return false;
        }
        std::string_view value;
        if (!Field("version", value, error)) return false;
        header.version = std::string(value);
        if (!Field("data", value, error)) return false;
        // The length is checked apart because from_chars would also take fewer digits. The writer
        // pads with zeros, so 255 is "00000000000000ff" and a bare "ff" is refused.
        if (value.size() != 16 || !ParseHexWhole(value, header.dataHash)) {
            valueWords_->Next();
            error = valueWords_->Error("the data hash is 16 hexadecimal digits");
            return false;
        }
        if (!Field("seed", value, error)) return false;
        if (!ParseWhole(value, header.seed)) {
            valueWords_->Next();
            error = valueWords_->Error("the seed is a whole number of 0 or more");
            return false;
        }
        if (!Field("clock", value, error)) return false;
        // A minus sign can parse as part of a signed number, so negative values are turned away
        // separately.
        if (!ParseWhole(value, header.clockStart) || header.clockStart < 0) {
            valueWords_->Next();
            error = valueWords_->Error("the clock is a whole number of 0 or more");
            return false;
        }
        if (!Flag("offline", header.offline, error)) return false;
        if (!Field("remote-config", value, error)) return false;
        // A dash leaves the setting unset, the counterpart of value_or("-") in the writer.
        if (value != "-") header.remoteConfig = std::string(value);
        if (!Field("ad-network", value, error)) return false;
        if (value != "-") header.adNetwork = std::string(value);
        if (!Field("prefs", value, error)) return false;
        std::string why;
        auto prefs = PrefsFile::Parse(value, why);
        if (!prefs) {
            valueWords_->Next();
            error = valueWords_->Error(fmt::format("the saved values are not readable: {}", why));
            return false;
        }
        header.prefs = std::move(*prefs);
        auto frames = NextLine();
        if (!frames || *frames != "frames") {
            error = frames ? Words(*frames, number_, name_).Error("'frames' expected") : Missing("the 'frames' line");
            return false;
        }
        return true;
    }

    // Plain hexadecimal digits with no "0x", unlike ParseHex. Empty text fails too, as from_chars
    // finds no digits in it.
    static bool ParseHexWhole(std::string_view text, std::uint64_t& value) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
        return ec == std::errc{} && ptr == end;
    }

    bool ReadFrames(Replay& replay, std::string& error) {
        // Marks that no time step has been read yet; an accepted one is above 0. A bare "f"
        // repeats the last step, so "f 0x1p-6" followed by two lines of "f" gives three frames of
        // 0.015625 s.
        double step = -1;
        std::size_t inFrame = 0;
        while (auto line = NextLine()) {
            Words words(*line, number_, name_);
            const std::string_view head = words.Next();
            if (head == "f") {
                if (!words.AtEnd()) {
                    const std::string_view value = words.Next();
                    double parsed = 0;
                    // Zero and negative steps are refused here; infinities and NaN have already
                    // failed in ParseHex.
                    if (!ParseHex(value, parsed) || !(parsed > 0) || parsed > ReplayLimits::kMaxStep) {
                        error = words.Error(fmt::format("a time step above 0 and at most {} s expected, not '{}'",
                                                        ReplayLimits::kMaxStep, value));
                        return false;
                    }
                    step = parsed;
                } else if (step < 0) {
                    error = words.ErrorAtEnd("the first frame needs its time step");
                    return false;
                }
                if (!words.AtEnd()) {
                    words.Next();
                    error = words.Error("the frame line ends after its time step");
                    return false;
                }
                if (replay.steps.size() >= ReplayLimits::kMaxFrames) {
                    error = words.Error(fmt::format("more than {} frames", ReplayLimits::kMaxFrames));
                    return false;
                }
                replay.steps.push_back(step);
                // The index of the frame's first input in the one shared list, stored before any
                // of them is read. Frames with 2, 0 and 3 inputs get 0, 2 and 2, so a frame's
                // inputs run up to the next frame's index or to the end of the list.
                replay.firstEvent.push_back(static_cast<std::uint32_t>(replay.events.size()));
                inFrame = 0;
                continue;
            }
            if (head == "end") {
                const std::string_view value = words.Next();
                std::uint64_t count = 0;
                // The count guards against frames lost or added in the middle, which would
                // otherwise look like a whole file.
                if (!ParseWhole(value, count) || count != replay.steps.size()) {
                    error = words.Error(fmt::format("the file holds {} frames, its end line says '{}'", replay.steps.size(), value));
                    return false;
                }
                // NextLine finds a further whole line, and cutShort_ a piece without a newline.
                // The flag can only come from this very call, since an earlier cut would have
                // ended the loop.
                if (NextLine() || cutShort_) {
                    error = fmt::format("the replay '{}' is damaged at line {}, column 1: nothing may follow the end line",
                                        name_, number_);
                    return false;
                }
                replay.complete = true;
                return true;
            }
            if (head != "a" && head != "b") {
                error = words.Error(fmt::format("a frame ('f'), an input ('a' or 'b') or 'end' expected, not '{}'", head));
                return false;
            }
            // Inputs are found through their frame's entry in firstEvent, so one that comes before
            // any frame would belong to nothing.
            if (replay.steps.empty()) {
                error = words.Error("an input before the first frame");
                return false;
            }
            // Counted before the comparison, so exactly the limit is still accepted; the writer
            // stops at the same number.
            if (++inFrame > ReplayLimits::kMaxEventsPerFrame) {
                error = words.Error(fmt::format("more than {} inputs in one frame", ReplayLimits::kMaxEventsPerFrame));
                return false;
            }
            ReplayEvent event;
            event.duringScene = head == "a";
            if (!ReadEvent(words, event, error)) return false;
            if (!words.AtEnd()) {
                // Reads the first surplus word just so that the message gives its column.
                words.Next();
                error = words.Error("the input's line goes on after its last value");
                return false;
            }
            replay.events.push_back(event);
        }
        // No end line: the session stopped without closing its replay. What is there still plays.
        replay.complete = false;
        return true;
    }

    // Reads as double and checks the range before narrowing. The writer widened a float, so
    // narrowing gives back that same float. On failure out is left as it was and error is filled.
    bool Coordinate(Words& words, float& out, std::string& error) {
        const std::string_view value = words.Next();
        double parsed = 0;
        if (!ParseHex(value, parsed) || std::abs(parsed) > ReplayLimits::kMaxCoordinate) {
            error = words.Error(fmt::format("a coordinate in hexadecimal expected, not '{}'", value));
            return false;
        }
        out = static_cast<float>(parsed);
        return true;
    }

    bool Bit(Words& words, bool& out, std::string& error) {
        const std::string_view value = words.Next();
        if (value != "0" && value != "1") {
            error = words.Error(fmt::format("0 or 1 expected, not '{}'", value));
            return false;
        }
        out = value == "1";
        return true;
    }

    // Reads what follows the "a" or "b", in the order EventLine wrote it. It stops after the last
    // value it needs, and ReadFrames then checks that the line ends there.
    bool ReadEvent(Words& words, ReplayEvent& event, std::string& error) {
        const std::string_view kind = words.Next();
        if (kind == "p") {
            event.kind = ReplayEvent::Kind::Pointer;
            const std::string_view phase = words.Next();
            if (phase == "d") {
                event.pointer.phase = PointerPhase::Down;
            } else if (phase == "m") {
                event.pointer.phase = PointerPhase::Drag;
            } else if (phase == "u") {
                event.pointer.phase = PointerPhase::Up;
            } else {
                error = words.Error(fmt::format("a finger's 'd', 'm' or 'u' expected, not '{}'", phase));
                return false;
            }
            // The && fixes the order, x before y, and keeps the first error by not reading y after
            // x has failed.
            return Coordinate(words, event.pointer.position.x, error) && Coordinate(words, event.pointer.position.y, error);
        }
        if (kind == "k") {
            event.kind = ReplayEvent::Kind::Key;
            const std::string_view name = words.Next();
            const auto* found = std::find_if(kKeyNames.begin(), kKeyNames.end(), [&](const KeyName& k) { return k.name == name; });
            if (found == kKeyNames.end()) {
                error = words.Error(fmt::format("no key is called '{}'", name));
                return false;
            }
            event.key.key = found->key;
            return Bit(words, event.key.down, error) && Bit(words, event.key.alt, error);
        }
        if (kind == "g") {
            event.kind = ReplayEvent::Kind::Gamepad;
            const std::string_view what = words.Next();
            if (what == "button") {
                event.gamepad.kind = GamepadEventKind::Button;
                const std::string_view name = words.Next();
                const auto* found = std::find_if(kButtonNames.begin(), kButtonNames.end(),
                                                 [&](const ButtonName& b) { return b.name == name; });
                if (found == kButtonNames.end()) {
                    error = words.Error(fmt::format("no gamepad button is called '{}'", name));
                    return false;
                }
                event.gamepad.button = found->button;
                return Bit(words, event.gamepad.down, error);
            }
            if (what == "stick") {
                event.gamepad.kind = GamepadEventKind::Stick;
                if (!Coordinate(words, event.gamepad.stick.x, error) || !Coordinate(words, event.gamepad.stick.y, error)) {
                    return false;
                }
                // Coordinate allows the range of screen positions, so the narrower range of a
                // stick is checked here.
                if (std::abs(event.gamepad.stick.x) > 1 || std::abs(event.gamepad.stick.y) > 1) {
                    error = words.Error("the stick's axes go from -1 to 1");
                    return false;
                }
                return true;
            }
            if (what == "added" || what == "removed") {
                event.gamepad.kind = what == "added" ? GamepadEventKind::Added : GamepadEventKind::Removed;
                return true;
            }
            error = words.Error(fmt::format("'button', 'stick', 'added' or 'removed' expected, not '{}'", what));
            return false;
        }
        if (kind == "w") {
            event.kind = ReplayEvent::Kind::Window;
            const std::string_view what = words.Next();
            if (what != "focus" && what != "minimise") {
                error = words.Error(fmt::format("'focus' or 'minimise' expected, not '{}'", what));
                return false;
            }
            event.window = what == "focus" ? AppPauseState::WindowChange::Focus : AppPauseState::WindowChange::Minimise;
            return Bit(words, event.windowValue, error);
        }
        error = words.Error(fmt::format("an input is 'p', 'k', 'g' or 'w', not '{}'", kind));
        return false;
    }

    std::string_view text_;
    const std::string& name_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
    bool cutShort_ = false;
    std::optional<Words> valueWords_;  // the last header line, positioned at its value
};

}  // namespace

// Compares just the fields the kind uses, as the others may hold leftovers: two Added events are
// equal whatever their stick says. Floats are compared exactly, which works because the text form
// loses no bits.
bool ReplayEvent::operator==(const ReplayEvent& o) const {
    if (kind != o.kind || duringScene != o.duringScene) return false;
    switch (kind) {
        case Kind::Pointer:
            return pointer.phase == o.pointer.phase && pointer.position.x == o.pointer.position.x &&
                   pointer.position.y == o.pointer.position.y;
        case Kind::Key: return key.key == o.key.key && key.down == o.key.down && key.alt == o.key.alt;
        case Kind::Gamepad:
            if (gamepad.kind != o.gamepad.kind) return false;
            if (gamepad.kind == GamepadEventKind::Button) return gamepad.button == o.gamepad.button && gamepad.down == o.gamepad.down;
            if (gamepad.kind == GamepadEventKind::Stick) return gamepad.stick.x == o.gamepad.stick.x && gamepad.stick.y == o.gamepad.stick.y;
            return true;
        case Kind::Window: return window == o.window && windowValue == o.windowValue;
    }
    return false;
}

ReplayLoad ParseReplay(std::string_view text, const std::string& name) { return Parser(text, name).Run(); }

ReplayLoad ReadReplay(const std::string& path) {
    ReplayLoad out;
    std::error_code ec;
    // The error_code forms report trouble through ec instead of throwing, so a bad path ends as a
    // message in out.error.
    if (!std::filesystem::is_regular_file(path, ec)) {
        out.error = fmt::format("cannot read the replay '{}': {}", path,
                                std::filesystem::exists(path, ec) ? "not a file" : "no such file");
        return out;
    }
    // The size is checked before the text is allocated, so an oversized file costs no memory.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > ReplayLimits::kMaxFileBytes) {
        out.error = fmt::format("the replay '{}' is too large ({} bytes; a replay has at most {})", path, size,
                                ReplayLimits::kMaxFileBytes);
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // The file may grow between the size and the read: read what the size said, no more.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        out.error = fmt::format("cannot read the replay '{}'", path);
        return out;
    }
    // The path serves as the replay's name in the parser's messages. An empty file gets this far
    // and fails there for want of a first line.
    return ParseReplay(text, path);
}

void ReplayWriter::Close::operator()(std::FILE* file) const { std::fclose(file); }

ReplayWriter::ReplayWriter(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}

// Closes the file without an end line if Finish was not called. Such a recording still loads, with
// complete set to false.
ReplayWriter::~ReplayWriter() = default;

std::unique_ptr<ReplayWriter> ReplayWriter::Create(const std::string& path, const ReplayHeader& header,
                                                   std::string& error) {
    // Binary mode keeps each newline a single byte, so bytes_ matches the size on disk. An
    // existing file at this path is emptied.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = fmt::format("cannot write the replay '{}': {}", path, std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<ReplayWriter> writer(new ReplayWriter(path, file));
    // If this write fails the writer is still returned; it then ignores further text, and Finish
    // answers false.
    writer->Write(fmt::format("{}\nversion {}\ndata {:016x}\nseed {}\nclock {}\noffline {}\nremote-config {}\n"
                              "ad-network {}\nprefs {}\nframes\n",
                              kMagic, header.version, header.dataHash, header.seed, header.clockStart,
                              header.offline ? 1 : 0, header.remoteConfig.value_or("-"),
                              header.adNetwork.value_or("-"), PrefsLine(header.prefs)));
    return writer;
}

// Once full_ or failed_ is set, later text is dropped without another message. Text that does not
// fit is left out whole, so a full file still ends at a line's end. The 32 bytes cover the longest
// end line: "end ", up to 20 digits and a newline make 25.
void ReplayWriter::Write(std::string_view text) {
    if (full_ || failed_ || !file_) return;
    // Room is kept for the end line, so the file stays one a reader takes.
    if (bytes_ + text.size() + 32 > ReplayLimits::kMaxFileBytes) {
        full_ = true;
        Log::Warningf("The replay '{}' is full; the rest of the session is not recorded", path_);
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) {
        failed_ = true;
        Log::Errorf("Cannot write the replay '{}'", path_);
        return;
    }
    bytes_ += text.size();
}

// Has to come before the frame's inputs, as the reader gives each input to the last frame line
// above it.
void ReplayWriter::Frame(double step) {
    if (full_ || failed_) return;
    if (frames_ + 1 > ReplayLimits::kMaxFrames) {
        full_ = true;
        Log::Warningf("The replay '{}' is full; the rest of the session is not recorded", path_);
        return;
    }
    // A step equal to the last one is written as a bare "f", which the reader fills in from the
    // line before; at a steady rate most frames then take two bytes.
    Write(step == lastStep_ ? std::string("f\n") : fmt::format("f {}\n", Hex(step)));
    // Write may have just filled the file or failed. Counting the frame anyway would make the end
    // line disagree with the lines above it, and the reader would refuse the file.
    if (full_ || failed_) return;
    lastStep_ = step;
    ++frames_;
    eventsInFrame_ = 0;
    // About once a second: a crash loses little.
    if (frames_ % 120 == 0) std::fflush(file_.get());
}

void ReplayWriter::Event(const ReplayEvent& event) {
    // Drops what the reader would reject: inputs before the first frame and those beyond the limit
    // for one frame.
    if (frames_ == 0 || eventsInFrame_ >= ReplayLimits::kMaxEventsPerFrame) return;
    // Counts inputs without a name too, though they write nothing. The count can thus run ahead of
    // the lines in the file but not behind, so the reader's limit holds.
    ++eventsInFrame_;
    Write(EventLine(event));
}

bool ReplayWriter::Finish() {
    // A second call finds the file gone and repeats the earlier result.
    if (!file_) return !failed_;
    if (!failed_) {
        // Past the limits the file ends where recording stopped, still whole.
        const std::string end = fmt::format("end {}\n", frames_);
        // Written directly, because Write ignores text once the file is full, and a full file
        // needs its end line as well.
        if (std::fwrite(end.data(), 1, end.size(), file_.get()) != end.size()) failed_ = true;
    }
    // release() gives up ownership first, so the destructor does not close the file a second time.
    // Closing flushes what is still buffered, so a disk error may first show here.
    if (std::fclose(file_.release()) != 0) failed_ = true;
    return !failed_;
}

}  // namespace rg::app
