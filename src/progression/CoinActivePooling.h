#pragma once
// The coin effect's pool slot. It has no fields and does nothing: a killed enemy's coins show as
// a floating "+N" label through the floating-text pool (GameManager.InCreaseCoinInLevelEffectInLevel)
// and are added to the level's takings, paid out by the result screen.

#include "platform/Component.h"

namespace rg {

class CoinActivePooling : public platform::Component {};

}  // namespace rg
