#pragma once
// When and where `--screenshot FILE --screenshot-at S` writes its pictures. One time writes FILE
// itself; a list writes FILE with -1, -2, ... before its extension. Times are real seconds of
// the frame loop's clock; the run ends after the last picture.

#include <string>
#include <vector>

namespace rg::app {

class ScreenshotSchedule {
public:
    ScreenshotSchedule() = default;
    ScreenshotSchedule(std::string file, std::vector<double> times);

    // The files whose time has come by `clock`, each returned once, in order.
    std::vector<std::string> Due(double clock);
    bool Active() const { return !times_.empty(); }
    bool Finished() const { return Active() && next_ >= times_.size(); }

    // "shots/out.png", 2 -> "shots/out-2.png"; a name without an extension gets the suffix at its end.
    static std::string NumberedPath(const std::string& file, int number);

private:
    std::string file_;
    std::vector<double> times_;
    std::size_t next_ = 0;
};

}  // namespace rg::app
