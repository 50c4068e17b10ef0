#include "platform/Object.h"

namespace rg::platform {

Object::Object() : instanceId_(NextInstanceId()), life_(std::make_shared<LifeToken>()) {}

Object::~Object() { life_->destroyed = true; }

int Object::NextInstanceId() {
    // Ids are process-wide so that two scenes (tests build many) never hand out the same one.
    static std::atomic<int> next{0};
    return -(++next) * 2;
}

}  // namespace rg::platform
