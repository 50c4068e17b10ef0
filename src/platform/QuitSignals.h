#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal) ask the game to quit. The handler only sets a flag; the main loop sees it,
// runs the quit callbacks and flushes the saved values, so no I/O happens inside the handler.

namespace rg::platform {

class QuitSignals {
public:
    // Installs the handlers for the life of the object and restores the previous ones after.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool Requested();
    // Which signal asked, 0 when none.
    static int Signal();
    static void Reset();
};

}  // namespace rg::platform
