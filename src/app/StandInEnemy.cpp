/*
 * Walks a placeholder enemy from its spawn point toward the centre line and draws it from plain
 * shapes. Template builds one object that carries both the mover and the figure, each with its own
 * copy of the kind. StartMove only records the numbers it is given and arms the object; from then
 * on Update does the moving and Draw reads the position to turn the spider's head.
 */
#include "app/StandInEnemy.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rg::app {

using namespace rg::platform;

void StandInEnemy::StartMove(int spawn, float damage, float hp) {
    spawnIndex = spawn;
    damageRate = damage;
    hpRate = hp;
    ++starts;
}

void StandInEnemy::Update() {
    // Without a StartMove the object holds still wherever it was placed.
    if (starts == 0) return;
    Vector3 at = transform().Position();
    // The distance left counts the same from either side: with standX 3.6, an enemy at x -8 or 8
    // has 4.4 to go.
    const float distance = std::fabs(at.x) - standX;
    if (distance <= 0) return;
    // Capping the step at the distance left keeps a long frame from carrying the enemy past its
    // stopping place.
    const float step = std::min(distance, approachSpeed * static_cast<float>(time().DeltaTime()));
    at.x += at.x > 0 ? -step : step;
    transform().SetPosition(at);
}

Prefab<BaseEnemy> StandInEnemy::Template(std::string name, StandInKind kind) {
    return Prefab<BaseEnemy>(name, [name, kind](Scene& scene, Transform* parent) -> BaseEnemy& {
        GameObject& go = scene.CreateObject(name, parent);
        go.SetTag("Enemy");
        go.AddComponent<StandInEnemyFigure>().kind = kind;
        StandInEnemy& enemy = go.AddComponent<StandInEnemy>();
        enemy.kind = kind;
        return enemy;
    });
}

void StandInEnemyFigure::Draw(WorldPainter& painter) {
    const Color body = Color::Hex(0x3D2C4E);
    const Color eye = Color::Hex(0xFF5D5D);
    const float t = static_cast<float>(time().GameTime());
    if (kind == StandInKind::Bat) {
        const float bob = 0.12f * std::sin(t * 5.0f);
        const float flap = 0.25f * std::sin(t * 14.0f);
        const std::array<Vector2, 3> left{{{-0.2f, bob}, {-0.95f, 0.3f + flap + bob}, {-0.7f, -0.2f + bob}}};
        const std::array<Vector2, 3> right{{{0.2f, bob}, {0.95f, 0.3f + flap + bob}, {0.7f, -0.2f + bob}}};
        painter.FillConvex(left, Color::Hex(0x5E4B8B));
        painter.FillConvex(right, Color::Hex(0x5E4B8B));
        painter.FillCircle({0, bob}, 0.32f, body);
        painter.FillCircle({-0.11f, 0.06f + bob}, 0.07f, eye);
        painter.FillCircle({0.11f, 0.06f + bob}, 0.07f, eye);
        return;
    }
    const float size = kind == StandInKind::BigSpider ? 1.45f : 1.0f;
    // The head toward the train, which stands at the centre.
    const float f = transform().Position().x < 0 ? -1.0f : 1.0f;
    const float step = 0.05f * std::sin(t * 9.0f);
    for (int i = 0; i < 4; ++i) {
        const float x = (-0.45f + 0.3f * static_cast<float>(i)) * size;
        // Neighbouring legs swing in opposite directions, so one pair rises while the other sinks.
        const float lift = (i % 2 == 0 ? step : -step) * size;
        painter.StrokeLine({f * x * 0.5f, 0.05f * size}, {f * x, -0.35f * size + lift}, 0.07f * size, body);
    }
    painter.FillEllipse({0, 0.05f * size}, {0.45f * size, 0.3f * size}, body);
    // On the left side f is -1, which puts the head at x +0.32 times the size, facing the centre.
    painter.FillCircle({-0.32f * f * size, 0.12f * size}, 0.2f * size, Color::Hex(0x52406A));
    painter.FillCircle({-0.38f * f * size, 0.16f * size}, 0.05f * size, eye);
    painter.FillCircle({-0.27f * f * size, 0.16f * size}, 0.05f * size, eye);
}

}  // namespace rg::app
