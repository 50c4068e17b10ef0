/*
 * Builds a node around its transform and passes activation changes and new components on to the
 * scene.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace rg::platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene) {
    SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    // The transform is wired by hand and skips Attach, so it is not registered like other
    // components. This flag makes SetEnabled ignore it.
    transform->isTransform_ = true;
    transform->gameObject_ = this;
    transform->SetName(Name());
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.Propagate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    if (ref.Name().empty()) ref.SetName(Name());
    components_.push_back(std::move(component));
    // Registration comes last, once the owner, name and list entry are in place.
    scene_.Register(ref);
}

void GameObject::MarkDestroyedTree() {
    // Marks the whole subtree and stops its routines, but frees nothing here.
    MarkDestroyed();
    for (auto& c : components_) {
        c->MarkDestroyed();
        scene_.routines().StopAll(*c);
    }
    for (Transform* child : transform_->Children()) child->gameObject().MarkDestroyedTree();
}

}  // namespace rg::platform
