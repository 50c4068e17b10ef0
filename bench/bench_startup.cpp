// Start-up to the first presented frame, and the peak resident memory at that moment: the game
// (a first run from a fresh data folder, in the default window) against a bare SDL2 program
// that opens the same window, renderer, font and audio and presents one cleared frame, run in
// turn in the same session. Times run from spawning the process to its report of the first
// present; each reports its own peak RSS. Prints min and median of the runs and the ratios of
// the medians; exits 1 above 1.2x. With no display it runs itself under xvfb-run. For scale it
// also prints the bare program's memory when it draws one rectangle before presenting.

#include "DisplayRelaunch.h"

#include "platform/ProcessStats.h"
#include "platform/render/FontLookup.h"
#include "platform/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;
constexpr const char* kBarePresented = "bare: first frame presented";

// The bare program: what any SDL2 game must do before its first picture.
int Bare(const char* fontPath, int faceIndex, bool drawsRectangle) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Railguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    if (TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFontIndex(fontPath, 64, faceIndex);
    if (!font) return 1;
    // The same device as the game: the default driver, else SDL's dummy one.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0xBF, 0xE3, 0xF0, 255);
    SDL_RenderClear(renderer);
    if (drawsRectangle) {
        // For scale: the first shape a GPU driver draws costs it its shader compiler.
        const SDL_Rect square{10, 10, 100, 100};
        SDL_SetRenderDrawColor(renderer, 0x20, 0x30, 0x40, 255);
        SDL_RenderFillRect(renderer, &square);
    }
    SDL_RenderPresent(renderer);
    std::printf("%s, peak RSS %.1f MB\n", kBarePresented, rg::platform::PeakResidentMegabytes().value_or(0));
    std::fflush(stdout);
    SDL_Delay(200);  // stays up until the parent has read the line
    Mix_CloseAudio();
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

struct Run {
    double ms = 0;
    double rssMb = 0;
};

// Spawns `args`, reads its output until a line matches `done`, then stops it.
std::optional<Run> Measure(const std::vector<std::string>& args, const std::regex& done) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        fmt::print("cannot start {}: {}\n", args[0], std::strerror(spawned));
        return std::nullopt;
    }
    std::optional<Run> out;
    FILE* output = ::fdopen(pipeFds[0], "r");
    char line[4096];
    std::smatch match;
    while (std::fgets(line, sizeof line, output)) {
        const std::string text(line);
        if (std::regex_search(text, match, done)) {
            out = Run{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), std::stod(match[1])};
            break;
        }
    }
    ::kill(pid, SIGTERM);
    while (std::fgets(line, sizeof line, output)) {}
    std::fclose(output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--bare") return Bare(argv[2], std::atoi(argv[3]), argc == 5);
    if (!rg::bench::EnsureDisplay(argc, argv, "bench_startup")) return 0;

    const rg::platform::FontLookup font = rg::platform::FindFont(rg::platform::kGameFontFamily,
                                                                 rg::platform::kGameFontPackage);
    if (!font.font) {
        fmt::print("bench_startup: FAIL: {}\n", font.error);
        return 1;
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::vector<std::string> bare{self, "--bare", font.font->path, std::to_string(font.font->faceIndex)};
    std::vector<std::string> bareWithShape = bare;
    bareWithShape.push_back("--rectangle");
    const std::regex bareDone(std::string(kBarePresented) + R"(, peak RSS ([0-9.]+) MB)");
    const std::regex gameDone(R"(Start-up: first frame presented after [0-9]+ ms, peak RSS ([0-9.]+) MB)");

    std::vector<double> gameMs, gameMb, bareMs, bareMb, shapeMb;
    // The first pair only warms the disk cache and the X server.
    for (int run = 0; run <= kRuns; ++run) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / fmt::format("rg-bench-startup-{}-{}", ::getpid(), run);
        std::filesystem::remove_all(data);
        const auto game = Measure({RG_GAME_BINARY, "--verbose", "--data-dir", data.string()}, gameDone);
        std::filesystem::remove_all(data);
        const auto plain = Measure(bare, bareDone);
        const auto shape = Measure(bareWithShape, bareDone);
        if (!game || !plain || !shape) {
            fmt::print("bench_startup: FAIL: {} did not report its first frame\n", game ? "the bare program" : "the game");
            return 1;
        }
        if (run == 0) continue;
        gameMs.push_back(game->ms);
        gameMb.push_back(game->rssMb);
        bareMs.push_back(plain->ms);
        bareMb.push_back(plain->rssMb);
        shapeMb.push_back(shape->rssMb);
    }
    const double timeRatio = Median(gameMs) / Median(bareMs);
    const double rssRatio = Median(gameMb) / Median(bareMb);
    fmt::print("start-up to first present: game {:.0f} ms median ({:.0f} min), bare SDL2 program {:.0f} ms median "
               "({:.0f} min): ratio {:.2f} (target <= 1.2){}\n",
               Median(gameMs), *std::min_element(gameMs.begin(), gameMs.end()), Median(bareMs),
               *std::min_element(bareMs.begin(), bareMs.end()), timeRatio, timeRatio <= 1.2 ? "" : "  FAIL");
    fmt::print("peak RSS at first present: game {:.1f} MB median, bare SDL2 program {:.1f} MB median: ratio {:.2f} "
               "(target <= 1.2){}\n",
               Median(gameMb), Median(bareMb), rssRatio, rssRatio <= 1.2 ? "" : "  FAIL");
    fmt::print("  for scale: the bare program drawing one rectangle before it presents: {:.1f} MB median "
               "(the game's ratio to it {:.2f})\n",
               Median(shapeMb), Median(gameMb) / Median(shapeMb));
    return timeRatio <= 1.2 && rssRatio <= 1.2 ? 0 : 1;
}
