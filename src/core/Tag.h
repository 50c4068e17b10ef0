#pragma once
// The collider tags that code compares against (`other.CompareTag(Tag::Enemy)`).

namespace rg {

struct Tag {
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* BoundaryDestroy = "BoundaryDestroy";
    static constexpr const char* Boundary = "Boundary";
    static constexpr const char* Train = "Train";
    static constexpr const char* Boss = "Boss";
    static constexpr const char* CharacterBullet = "CharacterBullet";
};

}  // namespace rg
