// A skeleton file: bones, slots, looks, animations and their events.
#include "FuzzSupport.h"

#include "platform/JsonReader.h"
#include "platform/anim/SkeletonLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rg::platform::DataErrors errors;
    const auto json = rg::platform::ParseJsonText(rg::fuzz::AsText(data, size), "skeletons/fuzz.json", errors);
    if (!json) return 0;
    (void)rg::platform::SkeletonLibrary::FromJson(*json, "skeletons/fuzz.json", errors);
    return 0;
}
