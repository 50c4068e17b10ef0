#pragma once
// The scene's pools of reusable objects. Declared with the members the game state uses; the
// pools come with their own code.

#include "core/Singleton.h"
#include "progression/ExpsPooling.h"

#include "platform/Ref.h"

namespace rg {

class ObjectPooling : public Singleton<ObjectPooling> {
public:
    platform::Ref<ExpsPooling> expsPooling;
};

}  // namespace rg
