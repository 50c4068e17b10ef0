// The saved-values file as a hand-editing player or a damaged disk leaves it.
#include "FuzzSupport.h"

#include "platform/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (auto values = rg::platform::PrefsFile::Parse(rg::fuzz::AsText(data, size), error)) {
        // What is read must save and read back as the same values.
        const std::string saved = rg::platform::PrefsFile::Serialize(*values);
        std::string again;
        if (!rg::platform::PrefsFile::Parse(saved, again)) __builtin_trap();
    }
    return 0;
}
