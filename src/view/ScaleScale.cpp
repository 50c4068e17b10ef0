/*
 * Multiplies the scale already set, so running Start twice would compound the growth.
 */
#include "view/ScaleScale.h"

#include "view/ScaleCamera.h"

#include "platform/Transform.h"

namespace rg {

void ScaleScale::Start() {
    const float scale = ScaleCamera::Instance().Scale();
    transform().SetLocalScale(transform().LocalScale() * scale);
}

}  // namespace rg
