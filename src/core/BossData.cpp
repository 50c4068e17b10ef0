/*
 * Turns boss kinds into text and back, with one switch as the source of the names.
 */
#include "core/BossData.h"

namespace rg {

std::string_view BossKindText(BossKind kind) {
    switch (kind) {
        case BossKind::None: return "None";
        case BossKind::SpiderTrainBoss: return "SpiderTrainBoss";
        case BossKind::SmallSpiderTrainBoss: return "SmallSpiderTrainBoss";
    }
    return "?";
}

std::optional<BossKind> BossKindFromText(std::string_view text) {
    // A new kind must join this list too, or its text is not recognised.
    for (BossKind kind : {BossKind::None, BossKind::SpiderTrainBoss, BossKind::SmallSpiderTrainBoss}) {
        if (text == BossKindText(kind)) return kind;
    }
    return std::nullopt;
}

}  // namespace rg
