#include "platform/QuitSignals.h"

#include <csignal>

namespace rg::platform {
namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t gQuitSignal = 0;

struct sigaction gPreviousInt {};
struct sigaction gPreviousTerm {};
struct sigaction gPreviousHup {};

extern "C" void OnQuitSignal(int signal) { gQuitSignal = signal; }

}  // namespace

QuitSignals::QuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gPreviousInt);
    sigaction(SIGTERM, &action, &gPreviousTerm);
    // A closed terminal or a logout: save and quit like SIGTERM.
    sigaction(SIGHUP, &action, &gPreviousHup);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &gPreviousInt, nullptr);
    sigaction(SIGTERM, &gPreviousTerm, nullptr);
    sigaction(SIGHUP, &gPreviousHup, nullptr);
}

bool QuitSignals::Requested() { return gQuitSignal != 0; }
int QuitSignals::Signal() { return gQuitSignal; }
void QuitSignals::Reset() { gQuitSignal = 0; }

}  // namespace rg::platform
