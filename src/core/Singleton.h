#pragma once
// Base of the scene managers (GameManager, LevelManager, UiManager, ...): other code reaches the
// one instance of T through T::Instance(). The instance is found lazily in the loaded scene; extra
// copies are destroyed with a warning, the first one in hierarchy order stays; a type with no
// object in the scene gets a fresh object named after it. The instance is held as a Ref, so once
// it is destroyed nothing reads it and the next Instance() resolves again.
//
//   class LevelManager : public Singleton<LevelManager> { ... };
//   LevelManager::Instance().StartLevel();
//
// Derived classes put their creation and destruction code in OnAwake / OnDestroyed; those run
// only for the copy that is kept.

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace rg {

namespace singleton_detail {
// "GameManager" for rg::GameManager: the type's own name, without namespaces.
std::string TypeName(const std::type_info& type);
void WarnDuplicates(const std::string& typeName);
[[noreturn]] void FailNoScene(const std::string& typeName);
}  // namespace singleton_detail

template <typename T>
class Singleton : public platform::Component {
public:
    // Designer-set: the object survives scene loads and resolves the instance when it is created.
    bool Persistent = false;

    // The one instance, resolved first when needed. Reading it with no loaded scene is a
    // programming error and throws std::logic_error.
    static T& Instance() {
        if (!instantiated_ || !_instance) Resolve();
        return *_instance.Get();
    }

    // True from resolution until any component of type T is destroyed.
    static bool Instantiated() { return instantiated_; }

    static const std::string& TypeName() {
        static const std::string name = singleton_detail::TypeName(typeid(T));
        return name;
    }

protected:
    Singleton() = default;

    // Creation and destruction hooks of the kept copy.
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    void Awake() final {
        if (!_instance) {
            if (Persistent) {
                Resolve();
                gameObject().SetDontDestroyOnLoad();
            }
        } else {
            if (Persistent) gameObject().SetDontDestroyOnLoad();
            if (_instance.Get() != Self()) scene().Destroy(gameObject());
        }
        if (IsDestroyed()) return;  // a duplicate, going away at the end of the frame
        keptAwake_ = true;
        OnAwake();
    }

    void OnDestroy() final {
        instantiated_ = false;
        if (keptAwake_) OnDestroyed();
    }

    T* Self() { return static_cast<T*>(this); }

    static void Resolve() {
        platform::Scene* scene = platform::Scene::Loaded();
        if (!scene) singleton_detail::FailNoScene(TypeName());

        std::vector<T*> found = scene->FindObjectsOfType<T>();
        if (found.size() >= 2) {
            singleton_detail::WarnDuplicates(TypeName());
            for (std::size_t i = 1; i < found.size(); ++i) {
                // A second copy on the kept object goes alone, or it would take the first with it.
                if (&found[i]->gameObject() == &found[0]->gameObject()) {
                    scene->Destroy(*found[i]);
                } else {
                    scene->Destroy(found[i]->gameObject());
                }
            }
        }
        if (!found.empty()) {
            _instance = found.front();
            instantiated_ = true;
            return;
        }

        platform::GameObject& object = scene->CreateObject(TypeName());
        // Adding the component runs its Awake, which may already resolve the instance.
        if (!_instance) {
            T* component = object.GetComponent<T>();
            _instance = component ? component : &object.AddComponent<T>();
        }
        instantiated_ = true;
    }

    inline static platform::Ref<T> _instance;
    inline static bool instantiated_ = false;
    bool keptAwake_ = false;  // this copy was kept and its OnAwake ran
};

}  // namespace rg
