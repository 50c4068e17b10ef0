#pragma once
// Collision layers. Every collider sits on one of 16 layers (layer 0 unless set), and the physics
// system's layer matrix says which pairs of layers test each other. A pair that does not is
// skipped by the broad phase, so it costs nothing per step. The game names its own layers:
//
//     inline constexpr PhysicsLayer kGunBullets{1}, kEnemyBullets{2};
//     physics.SetLayerCollision(kGunBullets, kGunBullets, false);  // still meets kEnemyBullets
//     bulletCollider.SetLayer(kGunBullets);

#include <array>
#include <cstdint>

namespace rg::platform {

struct PhysicsLayer {
    static constexpr int kCount = 16;
    int index = 0;

    constexpr bool IsValid() const { return index >= 0 && index < kCount; }
    constexpr bool operator==(const PhysicsLayer&) const = default;
};

// Which layers collide with which; symmetric, and every pair collides until told otherwise.
// Invalid layers collide with nothing and cannot be changed (the callers report them).
class PhysicsLayerMatrix {
public:
    PhysicsLayerMatrix() { masks_.fill(0xFFFF); }

    void Set(PhysicsLayer a, PhysicsLayer b, bool collide) {
        if (!a.IsValid() || !b.IsValid()) return;
        SetBit(a, b, collide);
        SetBit(b, a, collide);
    }
    bool Collide(PhysicsLayer a, PhysicsLayer b) const {
        return a.IsValid() && b.IsValid() && (MaskOf(a) & Bit(b)) != 0;
    }
    // The layers that `layer` collides with, one bit per layer.
    std::uint16_t MaskOf(PhysicsLayer layer) const {
        return layer.IsValid() ? masks_[static_cast<std::size_t>(layer.index)] : 0;
    }
    static std::uint16_t Bit(PhysicsLayer layer) {
        return layer.IsValid() ? static_cast<std::uint16_t>(1u << layer.index) : 0;
    }

private:
    void SetBit(PhysicsLayer row, PhysicsLayer column, bool on) {
        auto& mask = masks_[static_cast<std::size_t>(row.index)];
        mask = static_cast<std::uint16_t>(on ? (mask | Bit(column)) : (mask & ~Bit(column)));
    }

    std::array<std::uint16_t, PhysicsLayer::kCount> masks_{};
};

}  // namespace rg::platform
