// The stress scene: the assembled game in the middle of a fight, its pools holding 305 enemies,
// 1,000 of the gun's bullets, 499 seeds and 124 damage labels, topped up between frames as they
// die, leave or fade. Each frame is timed as the game runs it (1/120 s frames, a 0.02 s physics
// step about every 2.4 frames). In the same run a bare Box2D world holds the same bodies (shapes,
// types, filters, positions, velocities), is brought to the game world's state before each of
// its steps and is stepped as the game's world is. Prints the frame's cost, overall and in frames
// with a step, against the bare step as ratios; exits 1 above 0.5x or 1.3x.

#include "scenario/ScenarioSupport.h"

#include "app/AutoplayBot.h"
#include "combat/BaseBullet.h"
#include "combat/BaseEnemy.h"
#include "combat/BaseGun.h"
#include "core/LevelData.h"
#include "core/ListExtension.h"
#include "level/EnemySpawner.h"
#include "pools/BulletActivePooling.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/EnemyPooling.h"
#include "pools/ObjectPooling.h"
#include "pools/WorldText.h"
#include "progression/ExpSeed.h"
#include "progression/ExpsPooling.h"
#include "train/TrainController.h"

#include "platform/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

using namespace rg;
using namespace rg::platform;
using Clock = std::chrono::steady_clock;

// TopUp fills each pool up to these counts and takes nothing out, so they are floors: a pool the
// game itself has filled further stays fuller.
constexpr int kEnemies = 305;
constexpr int kBullets = 1000;
constexpr int kSeeds = 499;
constexpr int kLabels = 124;
// Enemy types of the level table: the two spiders and the bat, in this proportion.
constexpr int kEnemyTypes[] = {1, 1, 2, 3};

// At 1/120 s a frame this is 2 s of game time, or about 100 physics steps of 0.02 s.
constexpr int kFillFrames = 240;  // the population built up and settled before timing
constexpr int kRuns = 5;
// 360 frames are 3 s of the fight and hold about 150 physics steps, so both the frame medians and
// the step medians rest on many samples. The runs follow one another in the same fight; nothing is
// reset between them.
constexpr int kFramesPerRun = 360;

// Can sit below 1 because only about 150 of a run's 360 frames hold a step. Where those are the
// slower frames, the median over all frames falls on a frame without one. The second target looks
// at the frames with a step alone.
constexpr double kFrameTarget = 0.5;
constexpr double kStepFrameTarget = 1.3;

// Objects of an active-flag pool that are out.
template <typename T> int Out(const GenericObjectActivePooling<T>& pool) {
    int n = 0;
    for (const auto& ref : pool.pools) {
        // An empty reference counts as not out, and so does an object that is switched off through
        // a parent, since the check is on the hierarchy.
        if (const T* obj = ref.Get(); obj && obj->gameObject().activeInHierarchy()) ++n;
    }
    return n;
}
// Sums the inner pools with the overload above; an index whose pool reference is empty adds
// nothing.
template <typename T> int Out(const GenericNestedPooling<T>& pool) {
    int n = 0;
    for (const auto& [index, inner] : pool.poolingDicts) {
        if (const auto* p = inner.Get()) n += Out(*p);
    }
    return n;
}
// Counts every entry, out or put away, so unlike Out it does not move when objects are shown or
// hidden.
template <typename T> std::size_t Owned(const GenericNestedPooling<T>& pool) {
    std::size_t n = 0;
    for (const auto& [index, inner] : pool.poolingDicts) {
        if (const auto* p = inner.Get()) n += p->pools.size();
    }
    return n;
}

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The game's fight, kept at the stress population.
class StressFight {
public:
    StressFight() : run_({{"TutorialShowed", 1}, {"CurrentLevel", 10}}) {
        // Two generators are seeded, so both have to be fixed for runs to draw the same numbers.
        Random::Seed(7);
        ListExtension::Seed(7);
        // The bot gets the level going (the start choice), then lets go: the frames are the game's.
        app::AutoplayBot& bot = app::AutoplayBot::Create(run_.scene, run_.input, {.levelsToWin = 1});
        // The pool instance is tested before it is used because the condition is also asked while
        // the level is not up yet. TopUp dereferences the same instance without a test, so it
        // relies on this wait having succeeded.
        const bool fighting = run_.StepUntil(
            [&] {
                return bot.screen() == app::Screen::InLevel && EnemyPooling::Instance() &&
                       EnemyPooling::Instance()->FindOneEnemyPossible();
            },
            120);
        // Nothing in main catches this, so the program ends here instead of timing an empty scene.
        if (!fighting) throw std::runtime_error("the level's first enemies never came");
        bot.SetEnabled(false);
        // Bites must not end the fight: a train that breaks opens the revival offer and stops time.
        TrainController::Instance().currentHp = 1'000'000'000;
    }

    Scene& scene() { return run_.scene; }
    PhysicsSystem& physics() { return *run_.physics; }
    void Frame() { run_.Step(); }

    // Takes from the game's pools what died, left or faded since the last call.
    void TopUp() {
        // Each loop below counts what is out once and then shows the shortfall. With 298 enemies
        // out, n runs from 298 to 304 and seven are shown; at or above the target the loop does
        // not run.
        EnemyPooling& enemies = *EnemyPooling::Instance();
        EnemySpawner& spawner = EnemySpawner::Instance();
        for (int n = Out(enemies); n < kEnemies; ++n) {
            // Picked by the running count, not by the type that went missing. Filling from none
            // gives 153 of type 1 and 76 each of types 2 and 3; later refills can shift that mix,
            // as n = 298 asks for type 2 whatever died.
            const int type = kEnemyTypes[static_cast<std::size_t>(n) % std::size(kEnemyTypes)];
            // Tough enough that the stream of bullets never kills them.
            const Enemy group(type, 1, 1.0f, 100'000.0f);
            Transform* point = spawner.SpawnPos(type);
            // Without a spawn point for the type, the enemy appears at the spawner's own position.
            const Vector3 pos = point ? point->Position() : spawner.transform().Position();
            enemies.Show(group, pos, spawner.oldSpawnPos);
        }
        BaseGun& gun = *TrainController::Instance().gun.Get();
        BulletActivePooling& bullets = *gun.bulletPooling.Get();
        const Vector3 muzzle = gun.spawnBulletTran ? gun.spawnBulletTran.Get()->Position() : gun.transform().Position();
        for (int n = Out(bullets); n < kBullets; ++n) {
            // A fan over the upper half, as a gun swung from side to side fires.
            const float degrees = Random::Range(10.0f, 170.0f);
            bullets.ShowBullet(muzzle, {0, 0, degrees}, 1);
        }
        ExpsPooling& seeds = *ObjectPooling::Instance().expsPooling.Get();
        for (int n = Out(seeds); n < kSeeds; ++n) {
            // The first argument cycles through 0, 1 and 2; from an empty pool that makes 167, 166
            // and 166 seeds.
            seeds.Show(n % 3, {Random::Range(-5.0f, 5.0f), Random::Range(-2.0f, 4.0f), 0});
        }
        DamageTextActivePooling& labels = *DamageTextActivePooling::Instance();
        // One label in seven gets the flag set: filling from none, n = 0, 7 and so on to 119,
        // which is 18 of the 124.
        for (int n = Out(labels); n < kLabels; ++n) {
            labels.Show({Random::Range(-4.5f, 4.5f), Random::Range(-3.0f, 3.5f), 0}, Random::Range(1, 400),
                        n % 7 == 0, 0);
        }
    }

    struct Census {
        int enemies, bullets, seeds, labels;
    };
    // Walks all four pools, so main calls it before the clock starts.
    Census Count() const {
        return {Out(*EnemyPooling::Instance()), Out(*TrainController::Instance().gun.Get()->bulletPooling.Get()),
                Out(*ObjectPooling::Instance().expsPooling.Get()), Out(*DamageTextActivePooling::Instance())};
    }
    // Grows whenever a pool makes a copy: the bare world then has bodies to add.
    std::size_t PoolSizes() const {
        return Owned(*EnemyPooling::Instance()) + TrainController::Instance().gun.Get()->bulletPooling.Get()->pools.size();
    }

private:
    scenario::GameSceneRun run_;
};

// A bare Box2D world holding the bodies of the game's world, brought to its state before a step.
class BareWorld {
public:
    // Sleeping is off here and on each body, so bodies at rest stay awake and a step does not get
    // cheaper as the scene settles.
    explicit BareWorld(PhysicsSystem& game) : game_(game), world_(b2Vec2(0.0f, -9.81f)) {
        world_.SetAllowSleeping(false);
    }

    // Adds the bodies and shapes the game made since the last call.
    void Discover(const Scene& scene) {
        scene.FindObjectsOfType(rigidbodies_, true);
        for (Rigidbody2D* rb : rigidbodies_) {
            // Known objects are skipped, so repeated calls only add. Nothing leaves the maps
            // again, and Plan reads through every key, so the objects found must live as long as
            // Plan is called.
            if (bodies_.contains(rb)) continue;
            b2BodyDef def;
            def.type = ToB2(rb->bodyType());
            def.allowSleep = false;
            // The body is made at the origin and stays out of the simulation until Plan finds its
            // object active and Step switches it on. The gravity scale below is copied only here;
            // Plan does not compare it later.
            def.enabled = false;
            def.gravityScale = rb->gravityScale();
            bodies_[rb] = world_.CreateBody(&def);
        }
        scene.FindObjectsOfType(colliders_, true);
        for (Collider2D* c : colliders_) {
            if (shapes_.contains(c)) continue;
            Shape shape;
            shape.rider = c->GetComponentInParent<Rigidbody2D>();
            // A collider with no rigidbody on itself or above it still needs a body to hang its
            // fixture on. A kinematic one goes where Plan puts it and is not pushed by contacts.
            if (!shape.rider) {
                b2BodyDef def;
                def.type = b2_kinematicBody;
                def.allowSleep = false;
                def.enabled = false;
                shape.own = world_.CreateBody(&def);
            }
            shapes_[c] = shape;
        }
    }

    // Works out what brings this world to the game world's state as its next step will find it;
    // Step makes those changes, then steps, as the game's step does with the moves code made.
    void Plan() {
        // Cleared here and not in Step: after a frame without a step the old list is thrown away
        // and built again. This world has not changed in between, so the new differences again
        // start from its last step.
        ops_.clear();
        for (auto& [rb, body] : bodies_) {
            const bool want = rb->isActiveAndEnabled() && rb->simulated();
            // The collider loop below reads this through BodyOf, because the Enable change is only
            // queued and the body's own flag is still the old one. The body loop therefore has to
            // come first.
            wanted_[body] = want;
            if (body->IsEnabled() != want) ops_.push_back({.kind = Op::Enable, .body = body, .on = want});
            // A body that is off is not followed any further; its type, place and velocity are
            // compared again once it is wanted.
            if (!want) continue;
            // Queued ahead of the velocity because Box2D ignores a velocity set on a static body;
            // one that turns dynamic must change type first.
            if (body->GetType() != ToB2(rb->bodyType())) {
                ops_.push_back({.kind = Op::Type, .body = body, .type = ToB2(rb->bodyType())});
            }
            PlanPlace(*body, rb->transform());
            if (rb->bodyType() == RigidbodyType2D::Dynamic) {
                const b2Vec2 v = ToB2(rb->velocity());
                if (v != body->GetLinearVelocity()) ops_.push_back({.kind = Op::Velocity, .body = body, .at = v});
            }
        }
        for (auto& [c, shape] : shapes_) {
            b2Body* body = shape.own ? shape.own : BodyOf(shape.rider);
            // The rider was looked up once, in Discover. A collider that now belongs to another
            // rigidbody does not match it and is treated as out of the world.
            const bool in = c->IsInWorld() && body && (shape.own || c->attachedRigidbody() == shape.rider);
            if (!in) {
                if (shape.fixture) ops_.push_back({.kind = Op::Drop, .shape = &shape});
                continue;
            }
            if (shape.own) {
                // Once on, a collider's own body stays on. When the collider leaves the world only
                // its fixture is dropped, so BodyCount still includes the body.
                if (!shape.own->IsEnabled()) ops_.push_back({.kind = Op::Enable, .body = shape.own, .on = true});
                PlanPlace(*shape.own, c->transform());
            }
            const ColliderShape wanted = c->ShapeIn(PlacementOf(*c, shape.rider));
            const b2Filter filter = Filter(*c);
            if (!shape.fixture || c->isTrigger() != shape.fixture->IsSensor()) {
                // Drop must be queued before Make, since both work on the one fixture slot: Drop
                // empties it and Make fills it.
                if (shape.fixture) ops_.push_back({.kind = Op::Drop, .shape = &shape});
                ops_.push_back({.kind = Op::Make, .body = body, .shape = &shape, .shapeNow = wanted,
                                .filter = filter, .sensor = c->isTrigger()});
                continue;
            }
            if (!(wanted == shape.applied)) ops_.push_back({.kind = Op::Reshape, .shape = &shape, .shapeNow = wanted});
            const b2Filter& now = shape.fixture->GetFilterData();
            // Set only on a real difference, because Box2D answers new filter data by flagging the
            // body's contacts for filtering again, which would add work to the step.
            if (now.categoryBits != filter.categoryBits || now.maskBits != filter.maskBits) {
                ops_.push_back({.kind = Op::Filter, .shape = &shape, .filter = filter});
            }
        }
    }

    // main times the whole call, so applying the changes counts towards the bare step, while
    // working them out in Plan does not.
    void Step() {
        for (const Op& op : ops_) Apply(op);
        world_.Step(0.02f, PhysicsSystem::kVelocityIterations, PhysicsSystem::kPositionIterations);
    }

    int BodyCount() const {
        int n = 0;
        for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) n += b->IsEnabled() ? 1 : 0;
        return n;
    }
    int ContactCount() const { return world_.GetContactCount(); }

private:
    // Either `rider` or `own` is set, never both. `fixture` is null while the collider is out of
    // the world, and `applied` describes the fixture's present shape, so it means something only
    // while there is one.
    struct Shape {
        Rigidbody2D* rider = nullptr;
        b2Body* own = nullptr;
        b2Fixture* fixture = nullptr;
        ColliderShape applied;
    };

    // One change to make before a step.
    struct Op {
        // Apply reads only the fields its case for the kind uses; the others keep their defaults.
        // List order matters, as later changes build on earlier ones.
        enum Kind { Enable, Type, Place, Velocity, Drop, Make, Reshape, Filter } kind;
        b2Body* body = nullptr;
        Shape* shape = nullptr;
        bool on = false;
        b2BodyType type = b2_staticBody;
        b2Vec2 at{0, 0};
        float angle = 0;
        ColliderShape shapeNow{};
        b2Filter filter{};
        bool sensor = false;
    };

    void Apply(const Op& op) {
        switch (op.kind) {
            case Op::Enable: op.body->SetEnabled(op.on); break;
            case Op::Type:
                op.body->SetType(op.type);
                // Box2D works the mass out again from the fixtures when the type changes. They
                // have zero density, so the unit mass has to be put back.
                KeepUnitMass(*op.body);
                break;
            case Op::Place: op.body->SetTransform(op.at, op.angle); break;
            case Op::Velocity: op.body->SetLinearVelocity(op.at); break;
            case Op::Drop: {
                // The body is fetched first because destroying the fixture makes the pointer to it
                // invalid.
                b2Body& body = *op.shape->fixture->GetBody();
                body.DestroyFixture(op.shape->fixture);
                op.shape->fixture = nullptr;
                KeepUnitMass(body);
                break;
            }
            case Op::Make: Make(*op.body, *op.shape, op.shapeNow, op.filter, op.sensor); break;
            case Op::Reshape: {
                Reshape(*op.shape->fixture->GetShape(), op.shapeNow);
                op.shape->applied = op.shapeNow;
                b2Body& body = *op.shape->fixture->GetBody();
                // Changing a shape in place does not tell the broad phase. Setting the body to the
                // place it already has refreshes the fixture's bounds; without it contacts would
                // be looked for at the old size.
                body.SetTransform(body.GetPosition(), body.GetAngle());
                break;
            }
            case Op::Filter: op.shape->fixture->SetFilterData(op.filter); break;
        }
    }

    static void KeepUnitMass(b2Body& body) {
        if (body.GetType() != b2_dynamicBody || body.GetMass() == 1.0f) return;
        // Zero rotational inertia means that contacts cannot spin the body.
        b2MassData mass{1.0f, b2Vec2_zero, 0.0f};
        body.SetMassData(&mass);
    }

    // The body of `rb` when it takes part in the next step.
    b2Body* BodyOf(Rigidbody2D* rb) const {
        const auto it = bodies_.find(rb);
        if (it == bodies_.end()) return nullptr;
        const auto want = wanted_.find(it->second);
        // Null for a body that sits out the next step, which makes Plan drop the fixtures riding
        // on it.
        return want != wanted_.end() && want->second ? it->second : nullptr;
    }

    void PlanPlace(b2Body& body, const Transform& t) {
        const b2Vec2 p = ToB2(Flat(t.Position()));
        const float angle = t.EulerAngles().z * math::Deg2Rad;
        // Compared exactly: the slightest drift left by the bare step is undone, and a body
        // already in place costs no move.
        if (p != body.GetPosition() || angle != body.GetAngle()) {
            ops_.push_back({.kind = Op::Place, .body = &body, .at = p, .angle = angle});
        }
    }

    static ColliderPlacement PlacementOf(const Collider2D& c, const Rigidbody2D* rider) {
        ColliderPlacement placement;
        const Transform& t = c.transform();
        placement.scale = Flat(t.LossyScale());
        // Only a collider on another object than its rigidbody needs an offset, given in the
        // body's own frame. With the body at (2, 1) turned 90 degrees and the collider at (2, 2)
        // turned 120, the difference (0, 1) turned back by 90 gives (1, 0), at 30 degrees.
        if (rider && &rider->gameObject() != &c.gameObject()) {
            const Transform& bt = rider->transform();
            const float bodyDegrees = bt.EulerAngles().z;
            placement.position = math::Rotate(Flat(t.Position()) - Flat(bt.Position()), -bodyDegrees);
            placement.degrees = t.EulerAngles().z - bodyDegrees;
        }
        return placement;
    }

    b2Filter Filter(const Collider2D& c) const {
        b2Filter filter;
        filter.categoryBits = PhysicsLayerMatrix::Bit(c.layer());
        filter.maskBits = 0;
        // Sets one bit for each layer that collides with this one: layers 0 and 3 give 1 + 8 = 9.
        // The mask is 16 bits wide, so only layers 0 to 15 fit.
        for (int i = 0; i < PhysicsLayer::kCount; ++i) {
            if (game_.LayersCollide(c.layer(), PhysicsLayer{i})) {
                filter.maskBits = static_cast<std::uint16_t>(filter.maskBits | (1u << i));
            }
        }
        return filter;
    }

    static void SetBox(b2PolygonShape& box, const ColliderShape& s) {
        // The half sizes have a floor, so a collider scaled down to nothing still makes a box with
        // some area.
        box.SetAsBox(std::max(s.halfSize.x, b2_linearSlop), std::max(s.halfSize.y, b2_linearSlop), ToB2(s.center),
                     s.degrees * math::Deg2Rad);
    }
    static void Reshape(b2Shape& shape, const ColliderShape& s) {
        // Goes by the existing fixture's type, so the collider must keep its kind for as long as
        // the fixture lives.
        if (shape.GetType() == b2Shape::e_circle) {
            auto& circle = static_cast<b2CircleShape&>(shape);
            circle.m_p = ToB2(s.center);
            circle.m_radius = s.radius;
        } else {
            SetBox(static_cast<b2PolygonShape&>(shape), s);
        }
    }

    static void Make(b2Body& body, Shape& shape, const ColliderShape& s, const b2Filter& filter, bool sensor) {
        // Both shapes can be locals because CreateFixture stores its own copy.
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (s.kind == ColliderShape::Kind::Circle) {
            circle.m_p = ToB2(s.center);
            circle.m_radius = s.radius;
            def.shape = &circle;
        } else {
            SetBox(box, s);
            def.shape = &box;
        }
        def.isSensor = sensor;
        // With zero density the fixture adds no mass, so a body weighs the same however many
        // colliders ride on it.
        def.density = 0.0f;
        def.filter = filter;
        shape.fixture = body.CreateFixture(&def);
        shape.applied = s;
        KeepUnitMass(body);
    }


    PhysicsSystem& game_;
    // Owns every body and fixture; the maps below hold plain pointers into it.
    b2World world_;
    std::unordered_map<Rigidbody2D*, b2Body*> bodies_;
    // The queued changes point at these values. An unordered_map keeps its elements in place when
    // it grows, so the pointers stay good.
    std::unordered_map<Collider2D*, Shape> shapes_;
    std::unordered_map<b2Body*, bool> wanted_;
    std::vector<Op> ops_;
    std::vector<Rigidbody2D*> rigidbodies_;
    std::vector<Collider2D*> colliders_;
};

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: of 360 frames, the one at index 180.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct RunFigures {
    double frame, stepFrame, bareStep;
};

}  // namespace

int main() {
    StressFight fight;
    // Declared after the fight, whose physics it refers to, so it is destroyed first.
    BareWorld bare(fight.physics());
    for (int i = 0; i < kFillFrames; ++i) {
        fight.TopUp();
        fight.Frame();
    }

    std::vector<RunFigures> runs;
    // Starting from zero makes the first timed frame differ, which fills the bare world before its
    // first Plan.
    std::size_t poolSizes = 0;
    long long censusFrames = 0;
    double gameContacts = 0, enemies = 0, bullets = 0, seeds = 0, labels = 0, gameBodies = 0, bareBodies = 0, contacts = 0;
    for (int r = 0; r < kRuns; ++r) {
        std::vector<double> frames, stepFrames, bareSteps;
        for (int i = 0; i < kFramesPerRun; ++i) {
            fight.TopUp();
            if (fight.PoolSizes() != poolSizes) {
                poolSizes = fight.PoolSizes();
                bare.Discover(fight.scene());
            }
            // What the game's step (if this frame has one) will find is what the frame starts with.
            bare.Plan();
            const auto census = fight.Count();
            const std::int64_t stepsBefore = fight.scene().time().FixedStepCount();
            const auto start = Clock::now();
            fight.Frame();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            frames.push_back(us);
            const std::int64_t steps = fight.scene().time().FixedStepCount() - stepsBefore;
            // A frame without a step counts only in the overall median; the bare world stays as it
            // is and the averages take no sample.
            if (steps == 0) continue;
            stepFrames.push_back(us);
            // The bare world steps as often as the game just did, and each step is timed on its
            // own.
            for (std::int64_t s = 0; s < steps; ++s) {
                const auto bareStart = Clock::now();
                bare.Step();
                bareSteps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - bareStart).count());
            }
            enemies += census.enemies;
            bullets += census.bullets;
            seeds += census.seeds;
            labels += census.labels;
            gameBodies += fight.physics().BodyCount();
            bareBodies += bare.BodyCount();
            contacts += bare.ContactCount();
            gameContacts += fight.physics().ContactCount();
            ++censusFrames;
        }
        runs.push_back({Median(frames), Median(stepFrames), Median(bareSteps)});
    }

    // At least 1, so the averages print as zero instead of dividing by zero when no step was seen.
    const double n = static_cast<double>(std::max<long long>(censusFrames, 1));
    fmt::print("stress scene, at each step: {:.0f} enemies, {:.0f} bullets, {:.0f} seeds, {:.0f} labels out; "
               "{:.0f} bodies in the game's world, {:.0f} enabled in the bare one; contacts {:.0f} in the bare world "
               "after its step, {:.0f} in the game's after the frame (its hits put bullets away)\n",
               enemies / n, bullets / n, seeds / n, labels / n, gameBodies / n, bareBodies / n, contacts / n,
               gameContacts / n);
    fmt::print("us, median of each run's {} frames (min / median of {} runs):\n", kFramesPerRun, kRuns);
    // Takes a pointer to a RunFigures member, so one lambda gives the lowest and the median run
    // for all three figures.
    auto figure = [&](auto field) {
        std::vector<double> v;
        for (const RunFigures& f : runs) v.push_back(f.*field);
        return std::pair{*std::min_element(v.begin(), v.end()), Median(v)};
    };
    const auto [frameMin, frameMed] = figure(&RunFigures::frame);
    const auto [stepMin, stepMed] = figure(&RunFigures::stepFrame);
    const auto [bareMin, bareMed] = figure(&RunFigures::bareStep);
    fmt::print("  bare Box2D step        {:8.1f} / {:8.1f}\n", bareMin, bareMed);
    // Each run's ratio is taken within the run, beside its own bare steps.
    std::vector<double> frameRatios, stepRatios;
    // A slow spell of the machine hits both sides of a run's ratio: 400 against 1000 us and 800
    // against 2000 us both give 0.4.
    for (const RunFigures& f : runs) {
        frameRatios.push_back(f.frame / f.bareStep);
        stepRatios.push_back(f.stepFrame / f.bareStep);
    }
    const double frameRatio = Median(frameRatios), stepRatio = Median(stepRatios);
    fmt::print("  update per frame       {:8.1f} / {:8.1f}   {:.2f}x the bare step (target <= {:.1f}x)\n", frameMin,
               frameMed, frameRatio, kFrameTarget);
    fmt::print("  frames with a step     {:8.1f} / {:8.1f}   {:.2f}x the bare step (target <= {:.1f}x)\n", stepMin,
               stepMed, stepRatio, kStepFrameTarget);
    // Both targets must hold, and a ratio exactly on its target passes.
    const bool ok = frameRatio <= kFrameTarget && stepRatio <= kStepFrameTarget;
    if (!ok) fmt::print("stress: above target\n");
    return ok ? 0 : 1;
}
