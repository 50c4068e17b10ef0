#pragma once
// The first play's guided steps over the in-level screen, made from the "Tutorial" template.
// Declared so the level start can look the template up; its body comes with the tutorial.

#include "platform/Component.h"

namespace rg {

class Tutorial : public platform::Component {};

}  // namespace rg
