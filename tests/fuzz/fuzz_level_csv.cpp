// The designer's level CSV as the authoring command imports it.
#include "FuzzSupport.h"

#include "core/GameDataJson.h"
#include "core/LevelData.h"
#include "core/LevelDataCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rg::LevelData levels;
    try {
        levels.ImportLevelDataCsv(rg::fuzz::AsText(data, size));
    } catch (const rg::LevelDataCsvError& error) {
        (void)error.Problem();
        return 0;
    }
    (void)rg::FormatDataJson(rg::ToJson(levels));
    return 0;
}
