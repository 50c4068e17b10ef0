#pragma once
// The enemies as they look until their own behaviour exists: a figure that comes out of the enemy
// pool at its spawn point (off screen), walks or flies in until it stands well inside the screen,
// and stays there: a ground spider (small or big) or a bat. It keeps what the pool started it with
// so the scene can be checked; it never attacks, and it leaves only when the level is reset behind
// the loading screen (the pool switches it off).

#include "combat/BaseEnemy.h"

#include "platform/Prefab.h"
#include "platform/render/Renderer2D.h"

#include <string>

namespace rg::app {

enum class StandInKind { Spider, BigSpider, Bat };

class StandInEnemy : public BaseEnemy {
public:
    StandInKind kind = StandInKind::Spider;
    // What the last StartMove gave it.
    int spawnIndex = -1;
    float damageRate = 0;
    float hpRate = 0;
    int starts = 0;
    // Where it stops: this far from the screen's centre line, world units.
    float standX = 3.6f;
    float approachSpeed = 2.5f;

    void StartMove(int spawnIndex, float damageRate, float hpRate) override;
    void Update() override;

    // A template named `name`: the figure and its drawing.
    static platform::Prefab<BaseEnemy> Template(std::string name, StandInKind kind);
};

// Draws its object's stand-in figure; bats bob a little.
class StandInEnemyFigure : public platform::Renderer2D {
public:
    StandInKind kind = StandInKind::Spider;

    StandInEnemyFigure() { sortingOrder = 20; }
    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg::app
