#pragma once
// Fixtures for the pool tests: a pooled marker component that notes where it stood each time it
// was enabled, templates of it, and a helper that makes a pool component on a fresh object.

#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/Scene.h"

#include <string>
#include <vector>

namespace rg::testing {

// Notes its position at every OnEnable, so a test sees that enabling came before placing.
class Marker : public platform::Component {
public:
    std::vector<platform::Vector3> enabledAt;
    void OnEnable() override { enabledAt.push_back(transform().Position()); }
};

// A template of T whose copies carry a `Made` (T or a class derived from it).
template <typename T, typename Made = T>
platform::Prefab<T> TemplateOf(std::string name) {
    return platform::Prefab<T>(name, [name](platform::Scene& scene, platform::Transform* parent) -> T& {
        return scene.CreateObject(name, parent).template AddComponent<Made>();
    });
}

// A pool component of type P on a new root object; Awake has run when it returns.
template <typename P>
P& MakePool(platform::Scene& scene, std::string name) {
    platform::Scene::Assembly assembly(scene);
    return scene.CreateObject(std::move(name)).AddComponent<P>();
}

}  // namespace rg::testing
