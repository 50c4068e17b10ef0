#pragma once
// Templates looked up by name, as the game asks for "Tutorial". The game registers its named
// templates once at start-up; Load hands back a template to instantiate, or an empty one (and
// a log line) when there is none of that name and type.
//
//   Resources resources(scene);
//   resources.Register(Prefab<Tutorial>("Tutorial", BuildTutorial));
//   if (auto tutorial = Resources::Of(scene)->Load<Tutorial>("Tutorial")) scene.Instantiate(tutorial);

#include "platform/Log.h"
#include "platform/SceneSystem.h"
#include "platform/assets/PrefabRegistry.h"

#include <string>
#include <string_view>

namespace rg::platform {

class Scene;

class Resources final : public SceneSystem {
public:
    explicit Resources(Scene& scene);
    ~Resources() override;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The resources of a scene, when they were made for it.
    static Resources* Of(const Scene& scene);

    // Stores the template under its own name (replacing one of the same name).
    template <typename T>
    void Register(Prefab<T> prefab) {
        std::string name = prefab.Name();
        Register(name, std::move(prefab));
    }
    template <typename T>
    void Register(const std::string& name, Prefab<T> prefab) {
        if (!prefab) {
            Log::Warningf("Resources: the template registered as '{}' builds nothing; ignored", name);
            return;
        }
        registry_.Add(name, std::move(prefab));
    }

    template <typename T>
    Prefab<T> Load(std::string_view name) const {
        std::string whyNot;
        Prefab<T> prefab = registry_.Find<T>(name, whyNot);
        if (!prefab) Log::Errorf("Resources: cannot load '{}': {}", name, whyNot);
        return prefab;
    }

    bool Contains(std::string_view name) const { return registry_.Contains(name); }

private:
    Scene& scene_;
    PrefabRegistry registry_;
};

}  // namespace rg::platform
