#pragma once
// Pins a world object to one edge of the screen when it starts: the edge is the world position
// of the matching edge marker the interface holds (UiManager's leftBound, rightBound, topBound,
// botBound), plus `offset`. Left and right pins set x, top and bottom pins set y; the other
// coordinate moves by its offset only, and z becomes 0. Placed once; a later resize is not
// followed.
//
//   object.AddComponent<LeftBound>().offset = {0.6f, 0};

#include "platform/Component.h"
#include "platform/Math.h"

namespace rg {

class EdgeBound : public platform::Component {
public:
    enum class Edge { Left, Right, Top, Bottom };

    // Designer data.
    platform::Vector2 offset{0, 0};

    void Start() override;

protected:
    explicit EdgeBound(Edge edge) : edge_(edge) {}

private:
    Edge edge_;
};

class LeftBound final : public EdgeBound {
public:
    LeftBound() : EdgeBound(Edge::Left) {}
};

class RightBound final : public EdgeBound {
public:
    RightBound() : EdgeBound(Edge::Right) {}
};

class TopBound final : public EdgeBound {
public:
    TopBound() : EdgeBound(Edge::Top) {}
};

class BotBound final : public EdgeBound {
public:
    BotBound() : EdgeBound(Edge::Bottom) {}
};

}  // namespace rg
