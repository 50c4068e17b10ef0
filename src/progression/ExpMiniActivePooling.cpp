/*
 * Places and turns a pooled seed; Show builds on ShowAndReturn and adds the fall, doing nothing
 * when no seed can be taken.
 */
#include "progression/ExpMiniActivePooling.h"

#include "platform/Random.h"

namespace rg {

ExpSeed* ExpMiniActivePooling::ShowAndReturn(platform::Vector3 pos) {
    ExpSeed* seed = GetObjPossible();
    if (!seed) return nullptr;
    seed->transform().SetPosition(pos);
    seed->transform().SetEulerAngles({0, 0, static_cast<float>(platform::Random::Range(0, 360))});
    return seed;
}

void ExpMiniActivePooling::Show(platform::Vector3 pos) {
    if (ExpSeed* seed = ShowAndReturn(pos)) seed->MoveBack();
}

}  // namespace rg
