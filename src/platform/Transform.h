#pragma once
// Position, rotation (Euler degrees; the 2D game turns around z) and scale of a game object,
// relative to its parent, plus its children in sibling order (sibling order is drawing order).

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace rg::platform {

class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    // World rotation around z (degrees), with x and y carried through unchanged.
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The direction of the local x and y axes in world space.
    Vector3 Right() const;
    Vector3 Up() const;

    Transform* Parent() const { return parent_; }
    // Keeps the world position, rotation and scale when `worldPositionStays` is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    Transform* Find(const std::string& childName) const;
    bool IsChildOf(const Transform& ancestor) const;

    int GetSiblingIndex() const;
    // Removes this child from its siblings, then inserts it at `index` (clamped).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class Scene;

    std::vector<Transform*>& Siblings() const;

    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace rg::platform
