#pragma once
// What the autoplay bot sees: which screen is on top, found through the screen manager's
// references (a screen the scene does not have is simply never seen), and the button a player
// would press there under the bot's policy. The policy only chooses; the bot presses, through
// the input path, so every choice runs exactly as a finger's tap would.
//
//   Screen screen = AutoplayScreens::Current(scene);
//   if (platform::Button* button = AutoplayScreens::ButtonToPress(screen, memory)) bot.Tap(*button);

#include "platform/Math.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rg::platform {
class Button;
class GameObject;
class Scene;
}  // namespace rg::platform

namespace rg::app {

enum class Screen {
    None,        // nothing the bot knows is shown (between screens)
    Loading,
    Home,
    Settings,
    Tutorial,
    InLevel,     // the ride and the fight: the bot aims
    AbilityChoice,
    Gifts,
    Revival,
    Result,      // the won or lost level's screen
    Pause,
    Countdown,
    Confirm,
};

const char* ScreenName(Screen screen);

// How the bot picks a reel's column once every column is armed.
enum class ChoicePolicy {
    Least,   // the ability taken least so far (the leftmost of equals)
    First,   // always the first column
    Random,  // any column, from the shared seeded source
    Damage,  // more volleys, then more bullets side by side, then more damage; else as Least
};

const char* PolicyName(ChoicePolicy policy);
std::optional<ChoicePolicy> ParsePolicy(std::string_view name);
// "least, first, random, damage", for messages.
std::string PolicyNames();

// What the policy remembers between screens.
struct AutoplayMemory {
    ChoicePolicy policy = ChoicePolicy::Least;
    // How often the bot took each ability (by its type's number), to spread its build.
    std::map<int, int> taken;
    // The reel choices of the level played now, in order (by the type's number).
    std::vector<int> levelChoices;
    // The level played now, counted from 1 at each start (a replay is a new one).
    int attempt = 0;
    // The videos asked for, so one that failed or was refused is not asked for again: the
    // revival (once per level), the gifts (one video per attempt and checkpoint), the multiplier.
    int revivalVideoAttempt = 0;
    std::set<std::pair<int, int>> giftVideos;
    int multiplierVideoAttempt = 0;
};

class AutoplayScreens {
public:
    // The topmost screen shown now.
    static Screen Current(const platform::Scene& scene);
    // The object whose centre a tap ends the tutorial on, when the tutorial is shown.
    static platform::GameObject* TutorialOverlay(const platform::Scene& scene);
    // The button the policy presses on `screen` now, or null to wait (nothing armed yet, a
    // screen that plays by itself, or one the bot cannot read).
    static platform::Button* ButtonToPress(const platform::Scene& scene, Screen screen, AutoplayMemory& memory);
    // A button a tap would reach: shown, interactable, with a rectangle on the screen, and the
    // topmost thing that takes touches at its centre (nothing covers it).
    static bool Pressable(const platform::Button* button);
    // The logical point a tap on `object` goes to: its rectangle's centre.
    static platform::Vector2 TapPoint(platform::GameObject& object);
};

}  // namespace rg::app
