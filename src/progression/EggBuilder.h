#pragma once
// Builds the egg template the game state copies on the first boss death of the game: the egg
// with its drawing, and its flare (a halo with turning rays and golden sparkles) switched off
// until the egg pauses at the world origin.
//
//   gameManager.eggTemplate = EggBuilder::Template({.speedMove = 0.6f, .delayMoveToUi = 0.8f});

#include "progression/Egg.h"

#include "platform/Prefab.h"

namespace rg {

// The egg's designer numbers.
struct EggNumbers {
    // Seconds of the flight from the world origin into the train.
    float speedMove = 0.6f;
    // Seconds at the world origin, flaring, before it.
    float delayMoveToUi = 0.8f;
};

struct EggBuilder {
    // Drawn above the train and the station's gate, its flare just behind it.
    static constexpr int kEggOrder = 36;
    static constexpr int kFlareOrder = 35;

    static platform::Prefab<Egg> Template(const EggNumbers& numbers = {});
};

}  // namespace rg
