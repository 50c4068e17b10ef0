// Replay files: a player may send a damaged or hand-edited one. The reader must take it within
// its limits or refuse it by name, never crash.
#include "FuzzSupport.h"

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)rg::app::ParseReplay(rg::fuzz::AsText(data, size), "fuzz.replay");
    return 0;
}
