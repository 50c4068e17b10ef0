/*
 * Computes world positions, angles and scales by walking up the parent chain on each call, and
 * edits the hierarchy. Only local values are stored, so moving a parent needs no update of its
 * children. Points turn about the z axis only. Changes of parent or order go through Siblings,
 * which picks the parent's child list or the scene's root list, and SetParent finishes by letting
 * the scene propagate the active state.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include <algorithm>
#include <climits>

namespace rg::platform {
namespace {

// Scales, then rotates, then translates. With scale 2, 180 degrees and position (5, 0, 0), the
// point (1, 0, 0) becomes (2, 0), then (-2, 0), then (3, 0, 0).
Vector3 ApplyLocal(Vector3 p, Vector3 position, float degrees, Vector3 scale) {
    Vector2 scaled{p.x * scale.x, p.y * scale.y};
    Vector2 turned = math::Rotate(scaled, degrees);
    return {turned.x + position.x, turned.y + position.y, p.z * scale.z + position.z};
}

// A scale of zero cannot be inverted; the result is 0 rather than an infinity or NaN that would
// spread through the hierarchy.
float SafeDivide(float a, float b) { return std::abs(b) < 1e-12f ? 0.0f : a / b; }

// Undoes ApplyLocal in reverse order, so (3, 0, 0) from the example there leads back to (1, 0, 0).
Vector3 InverseLocal(Vector3 p, Vector3 position, float degrees, Vector3 scale) {
    Vector2 moved{p.x - position.x, p.y - position.y};
    Vector2 turned = math::Rotate(moved, -degrees);
    return {SafeDivide(turned.x, scale.x), SafeDivide(turned.y, scale.y),
            SafeDivide(p.z - position.z, scale.z)};
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = ApplyLocal(local, localPosition_, localEuler_.z, localScale_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// The outermost ancestor is undone first and this transform last, the mirror image of
// TransformPoint.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return InverseLocal(p, localPosition_, localEuler_.z, localScale_);
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are summed per axis and not wrapped: 350 under a parent at 20 gives 370.
Vector3 Transform::EulerAngles() const {
    return parent_ ? parent_->EulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 world) {
    localEuler_ = parent_ ? world - parent_->EulerAngles() : world;
}

// A product per axis that ignores rotation between the levels.
Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::Right() const {
    float z = EulerAngles().z * math::Deg2Rad;
    return {std::cos(z), std::sin(z), 0};
}

Vector3 Transform::Up() const {
    float z = EulerAngles().z * math::Deg2Rad;
    return {-std::sin(z), std::cos(z), 0};
}

// Returns the live list, so callers edit the hierarchy itself. The choice depends on parent_,
// which matters for the order of steps in SetParent.
std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : gameObject().scene().roots_;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Errorf("GetChild({}) on '{}' is out of range (it has {} children)", index,
                    gameObject().Name(), ChildCount());
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Follows one name per level and takes the first live match without backtracking. If two children
// are called "a" and only the second has a "b", "a/b" gives null. Inactive children are found too.
Transform* Transform::Find(const std::string& path) const {
    const Transform* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos
                                                                         : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : node->children_) {
            if (child->gameObject().Name() == part && !child->gameObject().IsDestroyed()) {
                next = child;
                break;
            }
        }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(node == this ? nullptr : node);
}

// A transform counts as its own child here, which also makes SetParent refuse to parent it to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    // Removed first, so the index refers to the list without this transform. Moving A to 1 in [A,
    // B, C] gives [B, A, C], and larger indices are clamped to the end.
    std::erase(siblings, this);
    std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(INT_MAX); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Errorf("Cannot parent '{}' under its own descendant '{}'", gameObject().Name(),
                    parent->gameObject().Name());
        return;
    }
    // World values must be read before parent_ changes, because they are computed through it.
    Vector3 position = Position();
    Vector3 euler = EulerAngles();
    Vector3 scale = LossyScale();
    // Siblings still means the old list here, and the new one once parent_ is set.
    std::erase(Siblings(), this);
    parent_ = parent;
    Siblings().push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetEulerAngles(euler);
        // A world scale of 3 under a parent scale of 2 gives a local scale of 1.5.
        Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
        localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                       SafeDivide(scale.z, parentScale.z)};
    }
    // The new parent may differ in active state. This comes last so that callbacks see the
    // finished placement.
    gameObject().scene().Propagate(gameObject());
}

}  // namespace rg::platform
