/*
 * Stores tween records in fixed blocks, advances them each frame and ends them in two stages.
 * Making a tween takes a slot, fills its record and lists it in active_; Update and the by-id and
 * by-target calls walk that list and act on top-level records, while nested ones are reached
 * through their sequence. Killing only marks a record, and Sweep later raises its generation,
 * clears it and returns the slot for reuse. Slot and generation together are therefore what
 * handles, list entries and sequence items store instead of pointers. Building a sequence records
 * items and marks the layout dirty.
 */
#include "platform/tween/TweenManager.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {
namespace {

// 64 records a block (about 48 KB): the few tweens of the first screens take one small block.
constexpr std::uint32_t kBlockShift = 6;
// Must stay a power of two tied to kBlockShift, because At splits a slot number with a shift and a
// mask.
constexpr std::uint32_t kBlockSize = 1u << kBlockShift;

bool FiniteAtLeastZero(float v) { return std::isfinite(v) && v >= 0; }

// Replaces negative, infinite and NaN times by 0 with a warning, so -1 becomes 0 and the tween is
// still made. `where` and `what` only word the message.
float CheckedSeconds(float seconds, const char* where, const char* what) {
    if (FiniteAtLeastZero(seconds)) return seconds;
    Log::Warningf("{}: the {} {} must be a finite number of seconds, 0 or more; 0 is used", where,
                  what, seconds);
    return 0;
}

}  // namespace

// Wording for log messages: a text id gives tween "Move", a number gives sequence 42, and no id
// gives "a tween without id".
std::string DescribeTween(const TweenRecord& r) {
    const char* kind = r.IsSequence() ? "sequence" : "tween";
    if (r.id.IsNone()) return fmt::format("a {} without id", kind);
    return fmt::format("{} {}", kind, r.id.ToString());
}

TweenManager::TweenManager() : link_(std::make_shared<TweenManagerLink>(TweenManagerLink{this})) {
    spareItems_.reserve(kMaxSpareItemLists);
}

TweenManager::~TweenManager() {
    // Handles learn that the manager is gone before any captured state is destroyed.
    link_.reset();
    // Captured state is destroyed by the next line and its destructors may run game code; a raised
    // busy_ makes Update refuse to run meanwhile.
    ++busy_;
    // Cleared here rather than by member destruction, so the other members still exist while the
    // records go.
    blocks_.clear();
}

// ---- slots ---------------------------------------------------------------------------------

TweenRecord& TweenManager::At(std::uint32_t slot) const {
    // Slot 70 is record 6 of block 1: 70 >> 6 is 1 and 70 & 63 is 6. There is no range check;
    // callers pass slots already handed out.
    return blocks_[slot >> kBlockShift][slot & (kBlockSize - 1)];
}

// Gives null for a slot never handed out, a freed one, or one reused since under a newer
// generation. A killed record is still found until Sweep collects it, so callers that care must
// test `killed` themselves.
TweenRecord* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slotCount_) return nullptr;
    TweenRecord& r = At(slot);
    return r.live && r.generation == generation ? &r : nullptr;
}

TweenRecord* TweenManager::Find(const TweenHandle& handle) const {
    // Slot numbers of two managers overlap, so a handle is first matched to its own manager.
    return handle.Manager() == this ? Find(handle.slot_, handle.generation_) : nullptr;
}

// Allocates ahead so that later tweens need fewer heap blocks. Records come in whole blocks:
// asking for 100 makes two blocks, 128 records. slotCount_ stays as it is, so the new records
// remain unreachable until NewRecord hands them out.
void TweenManager::Reserve(std::size_t records, std::size_t sequences, std::size_t items) {
    while (blocks_.size() * kBlockSize < records) blocks_.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
    freeSlots_.reserve(records);
    pendingFree_.reserve(records);
    active_.reserve(records);
    sparePoints_.reserve(kMaxSpareItemLists);
    // The same cap limits what Sweep keeps, so lists beyond it are not made.
    sequences = std::min(sequences, kMaxSpareItemLists);
    while (spareItems_.size() < sequences) {
        std::vector<SequenceItem> list;
        list.reserve(items);
        spareItems_.push_back(std::move(list));
    }
}

void TweenManager::ReserveShakes(std::size_t shakes, std::size_t points) {
    shakes = std::min(shakes, kMaxSpareItemLists);
    // Lists already pooled are enlarged first; the loop below then adds the ones still lacking,
    // with the same capacity.
    for (std::vector<Vector3>& list : sparePoints_) list.reserve(points);
    while (sparePoints_.size() < shakes) {
        std::vector<Vector3> list;
        list.reserve(points);
        sparePoints_.push_back(std::move(list));
    }
}

// Takes the slot freed last, or else the next unused one, and returns the record with its body
// still to be set by the caller. `slot` is an output. The generation is left as Sweep stored it,
// which keeps old handles to a reused slot dead.
TweenRecord& TweenManager::NewRecord(const Object* target, float duration, const char* where,
                                     std::uint32_t& slot) {
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slotCount_;
        // Blocks never move, so records stay put while callbacks make new tweens.
        if ((slot >> kBlockShift) >= blocks_.size())
            blocks_.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
        ++slotCount_;
    }
    TweenRecord& r = At(slot);
    r.live = true;
    // Both fields start with the same number; the first keeps what the caller gave, since a
    // speed-based tween reads it as a speed and gets its duration later.
    r.durationOrSpeed = CheckedSeconds(duration, where, "duration");
    r.duration = r.durationOrSpeed;
    if (target) {
        r.target = target;
        // The life token is what TargetAlive asks, so the target pointer itself is never followed
        // after this.
        r.life = target->Life();
        r.hasTarget = true;
    }
    // May move the storage of active_. Loops that can run callbacks therefore copy an entry before
    // using it.
    active_.push_back({slot, r.generation});
    return r;
}

Tween TweenManager::TweenFor(std::uint32_t slot) { return Tween(link_, slot, At(slot).generation); }

Sequence TweenManager::SequenceFor(std::uint32_t slot) {
    return Sequence(link_, slot, At(slot).generation);
}

// Works in two passes: the first settles active_ and gathers the slots to free, the second clears
// those records.
void TweenManager::Sweep() {
    ++busy_;
    std::erase_if(active_, [this](const Entry& e) {
        TweenRecord* r = Find(e.slot, e.generation);
        // An entry of a nested tween is dropped but its record lives on. It is collected through
        // its sequence, so its slot is queued once.
        if (!r || r->parent != kNoTweenSlot) return true;  // gone, or driven by a sequence
        if (!r->killed) return false;
        CollectForFree(e.slot);
        return true;
    });
    // Clearing a record destroys captured state, whose destructors may call back in; so it
    // happens after the list is settled, and a slot is handed out again only once clean.
    for (std::size_t i = 0; i < pendingFree_.size(); ++i) {
        // Goes by index and copies the slot, so no iterator or reference into pendingFree_ is held
        // while destructors run.
        const std::uint32_t slot = pendingFree_[i];
        TweenRecord& r = At(slot);
        const std::uint32_t generation = r.generation;
        // A sequence's item list is kept for the next sequence: most are built every few frames.
        std::vector<SequenceItem> items;
        // Moved out before the record is reset, or the list's capacity would be lost with it.
        if (r.IsSequence()) items = std::move(r.Track().items);
        if (auto* shake = std::get_if<ShakeTrack>(&r.body.value);
            shake && shake->points.capacity() > 0 && sparePoints_.size() < kMaxSpareItemLists) {
            sparePoints_.push_back(std::move(shake->points));
        }
        r = TweenRecord{};
        // The reset above also wiped the generation. Without putting it back, a handle from an
        // earlier use of the slot could match a new tween.
        r.generation = generation;
        freeSlots_.push_back(slot);
        if (items.capacity() > 0 && spareItems_.size() < kMaxSpareItemLists) {
            // Destroys the items, and with them their callbacks, but keeps the capacity for
            // NewSequence.
            items.clear();
            spareItems_.push_back(std::move(items));
        }
    }
    pendingFree_.clear();
    --busy_;
}

// Frees a record and, for a sequence, its nested tweens first, to any depth. The parent test makes
// sure a child is collected only by the sequence that holds it.
void TweenManager::CollectForFree(std::uint32_t slot) {
    TweenRecord& r = At(slot);
    if (r.IsSequence()) {
        for (const SequenceItem& item : r.Track().items) {
            if (item.kind != SequenceItem::Kind::Tween) continue;
            TweenRecord* child = Find(item.slot, item.generation);
            if (child && child->parent == slot) CollectForFree(item.slot);
        }
    }
    r.live = false;
    ++r.generation;  // every handle to it is dead from here on
    pendingFree_.push_back(slot);
}

bool TweenManager::TargetAlive(const TweenRecord& r) const {
    // A tween without a target counts as alive, so it is not ended on this ground.
    return !r.hasTarget || IsAlive(r.life);
}

// For a nested tween `finished` is looked at only on the outermost sequence: a child that has
// played through stays active, as the sequence may play it again in its next run.
bool TweenManager::IsActive(const TweenRecord& r) const {
    if (!r.live || r.killed || !TargetAlive(r)) return false;
    if (r.parent == kNoTweenSlot) return !r.finished;
    return IsActive(At(r.parent));
}

bool TweenManager::IsPlaying(const TweenRecord& r) const {
    if (!IsActive(r)) return false;
    // Only the outermost record's pause flag counts; a nested tween's own flag is ignored.
    if (r.parent == kNoTweenSlot) return !r.paused;
    return IsPlaying(At(r.parent));
}

// ---- making tweens -------------------------------------------------------------------------

template <TweenValue T>
Tween TweenManager::To(const Object* target, TweenGetter<T> getter, TweenSetter<T> setter,
                       T endValue, float duration) {
    // Checked before a slot is taken, so a refusal leaves nothing to undo. The empty handle
    // returned can still be chained on.
    if (!getter || !setter) {
        Log::Error("TweenManager::To: the getter or the setter is empty; no tween was made");
        return {};
    }
    std::uint32_t slot = 0;
    TweenRecord& r = NewRecord(target, duration, "TweenManager::To", slot);
    // The start value is only a placeholder T{} here; it is read from the getter when the tween
    // starts.
    r.body.value.template emplace<PropertyTrack<T>>(
        PropertyTrack<T>{std::move(getter), std::move(setter), T{}, endValue});
    return TweenFor(slot);
}

// The template's body is in this source file, so each value type needs an instantiation here; a
// call with another type from elsewhere would not link.
template Tween TweenManager::To<float>(const Object*, TweenGetter<float>, TweenSetter<float>, float,
                                       float);
template Tween TweenManager::To<int>(const Object*, TweenGetter<int>, TweenSetter<int>, int, float);
template Tween TweenManager::To<Vector2>(const Object*, TweenGetter<Vector2>, TweenSetter<Vector2>,
                                         Vector2, float);
template Tween TweenManager::To<Vector3>(const Object*, TweenGetter<Vector3>, TweenSetter<Vector3>,
                                         Vector3, float);
template Tween TweenManager::To<Color>(const Object*, TweenGetter<Color>, TweenSetter<Color>, Color,
                                       float);

Tween TweenManager::Jump(const Object* target, TweenGetter<Vector3> getter,
                         TweenSetter<Vector3> setter, Vector3 endValue, float jumpPower, int jumps,
                         float duration) {
    if (!getter || !setter) {
        Log::Error("TweenManager::Jump: the getter or the setter is empty; no tween was made");
        return {};
    }
    if (jumps < 1) {
        Log::Warningf("TweenManager::Jump: the number of jumps {} must be 1 or more; 1 is used",
                      jumps);
        jumps = 1;
    }
    // A NaN or infinite power would spread into every position computed from it, so it becomes 0.
    if (!std::isfinite(jumpPower)) {
        Log::Warningf("TweenManager::Jump: the jump power {} is not a number; 0 is used",
                      jumpPower);
        jumpPower = 0;
    }
    std::uint32_t slot = 0;
    TweenRecord& r = NewRecord(target, duration, "TweenManager::Jump", slot);
    r.body.value.emplace<JumpTrack>(
        JumpTrack{std::move(getter), std::move(setter), {}, endValue, jumpPower, jumps});
    return TweenFor(slot);
}

Tween TweenManager::Punch(const Object* target, TweenGetter<Vector3> getter,
                          TweenSetter<Vector3> setter, Vector3 punch, float duration, int vibrato,
                          float elasticity) {
    if (!getter || !setter) {
        Log::Error("TweenManager::Punch: the getter or the setter is empty; no tween was made");
        return {};
    }
    if (vibrato < 0) {
        Log::Warningf("TweenManager::Punch: the vibrato {} must be 0 or more; 0 is used", vibrato);
        vibrato = 0;
    }
    // Written as a negated range test so that NaN, which fails every comparison, also lands here.
    // 1.5 becomes 1, -0.2 becomes 0 and NaN becomes 1.
    if (!(elasticity >= 0 && elasticity <= 1)) {
        Log::Warningf("TweenManager::Punch: the elasticity {} must lie in [0, 1]; it is clamped",
                      elasticity);
        elasticity = std::isnan(elasticity) ? 1.0f : math::Clamp01(elasticity);
    }
    std::uint32_t slot = 0;
    TweenRecord& r = NewRecord(target, duration, "TweenManager::Punch", slot);
    r.body.value.emplace<PunchTrack>(
        PunchTrack{std::move(getter), std::move(setter), {}, punch, elasticity, vibrato, 2});
    return TweenFor(slot);
}

Tween TweenManager::Shake(const Object* target, TweenGetter<Vector3> getter,
                          TweenSetter<Vector3> setter, float duration, Vector3 strength,
                          int vibrato, float randomness, bool snapping, bool fadeOut) {
    if (!getter || !setter) {
        Log::Error("TweenManager::Shake: the getter or the setter is empty; no tween was made");
        return {};
    }
    if (vibrato < 0) {
        Log::Warningf("TweenManager::Shake: the vibrato {} must be 0 or more; 0 is used", vibrato);
        vibrato = 0;
    }
    // Catches NaN in the same way as Punch does: 200 becomes 180, -5 becomes 0 and NaN becomes 90.
    if (!(randomness >= 0 && randomness <= 180)) {
        Log::Warningf(
            "TweenManager::Shake: the randomness {} must lie in [0, 180] degrees; it is clamped",
            randomness);
        randomness = std::isnan(randomness) ? 90.0f : math::Clamp(randomness, 0, 180);
    }
    std::uint32_t slot = 0;
    TweenRecord& r = NewRecord(target, duration, "TweenManager::Shake", slot);
    ShakeTrack track;
    track.get = std::move(getter);
    track.set = std::move(setter);
    track.strength = strength;
    track.randomness = randomness;
    track.vibrato = vibrato;
    track.snapping = snapping;
    track.fadeOut = fadeOut;
    r.body.value.emplace<ShakeTrack>(std::move(track));
    return TweenFor(slot);
}

Tween TweenManager::Shake(const Object* target, TweenGetter<Vector3> getter,
                          TweenSetter<Vector3> setter, float duration, float strength, int vibrato,
                          float randomness, bool snapping, bool fadeOut) {
    // One strength shakes x and y only: 0.5 becomes (0.5, 0.5, 0).
    return Shake(target, std::move(getter), std::move(setter), duration,
                 Vector3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}

Sequence TweenManager::NewSequence() {
    std::uint32_t slot = 0;
    // No target and a duration of 0 at first; the length follows from the items added later.
    TweenRecord& r = NewRecord(nullptr, 0, "TweenManager::NewSequence", slot);
    SequenceTrack& track = r.body.value.emplace<SequenceTrack>();
    if (!spareItems_.empty()) {
        // Sweep emptied this list before keeping it, so only its capacity is reused.
        track.items = std::move(spareItems_.back());
        spareItems_.pop_back();
    }
    return SequenceFor(slot);
}

// Built as a sequence of one interval and one callback, so a delay of 2 puts the callback at 2 s.
// The returned handle can pause or kill it like any other.
Sequence TweenManager::DelayedCall(float delay, TweenCallback callback, bool realTime) {
    if (!callback) {
        Log::Error("TweenManager::DelayedCall: the callback is empty; nothing was scheduled");
        return {};
    }
    Sequence sequence = NewSequence();
    TweenRecord& r = *Find(sequence);
    r.realTime = realTime;
    // The delay is checked here so that a warning names DelayedCall; the check inside AddInterval
    // then passes silently.
    AddInterval(r, CheckedSeconds(delay, "TweenManager::DelayedCall", "delay"), false);
    AddCallback(r, Sequence::kAppend, 0, std::move(callback));
    return sequence;
}

// ---- the frame -----------------------------------------------------------------------------

void TweenManager::Update(float gameDeltaTime, float realDeltaTime) {
    if (busy_ > 0) {
        Log::Error("TweenManager::Update: called from inside a tween callback; ignored");
        return;
    }
    BusyScope busy(*this);
    // Tweens made during the pass wait for the next Update.
    const std::size_t count = active_.size();
    // Callbacks may append to active_ and move its storage, hence the index and the copied entry.
    // Each record is looked up afresh because an earlier callback may have killed it.
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = active_[i];
        TweenRecord* r = Find(entry.slot, entry.generation);
        // Nested tweens get their time from their sequence; advancing them here as well would
        // count it twice.
        if (!r || r->killed || r->parent != kNoTweenSlot) continue;
        // Comes before the pause test, so a paused tween whose target is gone is removed too.
        if (!TargetAlive(*r)) {
            KillRecord(*r, false);
            continue;
        }
        if (r->paused) continue;
        const double dt = r->realTime ? realDeltaTime : gameDeltaTime;
        // Skips zero, negative and NaN steps. With game time stopped, real-time tweens still
        // advance because the step is chosen per tween.
        if (!(dt > 0)) continue;
        Advance(*r, dt, false);
        // A callback run by Advance may already have killed the tween. Otherwise a finished one
        // dies here, which fires OnKill after OnComplete.
        if (r->finished && !r->killed) KillRecord(*r, true);
    }
}

// ---- ending --------------------------------------------------------------------------------

void TweenManager::KillRecord(TweenRecord& r, bool callbacks) {
    // The flag is set before any callback runs, so an OnKill that kills its own tween again
    // returns here and fires once.
    if (r.killed) return;
    r.killed = true;
    if (r.IsSequence()) {
        // Items cannot be added to a killed sequence, so the list holds still.
        for (const SequenceItem& item : r.Track().items) {
            if (item.kind != SequenceItem::Kind::Tween) continue;
            if (TweenRecord* child = Find(item.slot, item.generation))
                KillRecord(*child, callbacks);
        }
    }
    if (callbacks) InvokeTweenCallback(r.onKill);
}

// A tween whose target is gone is killed silently instead of jumping to its end. Otherwise Advance
// gets no time but the flag to complete; its callbacks may kill the tween, hence the second test
// of `killed`.
void TweenManager::CompleteRecord(TweenRecord& r) {
    if (r.killed) return;
    if (!TargetAlive(r)) {
        KillRecord(r, false);
        return;
    }
    if (!r.finished) Advance(r, 0, true);
    if (!r.killed) KillRecord(r, true);
}

// Applies `op` to the live top-level records that match and returns how many matched. A match
// counts even if `op` changes nothing, such as pausing a paused tween.
template <typename Pred, typename Op>
int TweenManager::ForEachTop(Pred pred, Op op) {
    BusyScope busy(*this);
    int count = 0;
    // Fixed before the loop, so tweens made by callbacks are not visited: one made in an OnKill
    // during KillAll survives that call.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry entry = active_[i];
        TweenRecord* r = Find(entry.slot, entry.generation);
        if (!r || r->killed || r->parent != kNoTweenSlot) continue;
        // Tested before `pred`, so a new object at a destroyed target's address does not match the
        // old tween.
        if (!TargetAlive(*r)) {
            KillRecord(*r, false);
            continue;
        }
        if (!pred(*r)) continue;
        op(*r);
        ++count;
    }
    return count;
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    // Two none ids compare equal, so without this test the call would kill every top-level tween
    // that has no id.
    if (id.IsNone()) {
        Log::Warning("TweenManager::Kill: the id is none; nothing was killed");
        return 0;
    }
    return ForEachTop([&](const TweenRecord& r) { return r.id == id; },
                      [&](TweenRecord& r) { complete ? CompleteRecord(r) : KillRecord(r, true); });
}

int TweenManager::Pause(const TweenId& id) {
    // Refused for the same reason as in Kill, but without a message.
    if (id.IsNone()) return 0;
    return ForEachTop([&](const TweenRecord& r) { return r.id == id; },
                      [](TweenRecord& r) { r.paused = true; });
}

int TweenManager::Play(const TweenId& id) {
    if (id.IsNone()) return 0;
    return ForEachTop([&](const TweenRecord& r) { return r.id == id; },
                      [](TweenRecord& r) { r.paused = false; });
}

// Paused tweens count as well, and so do those still in their delay, since IsActive looks at
// neither.
bool TweenManager::IsTweening(const TweenId& id) const {
    if (id.IsNone()) return false;
    for (const Entry& entry : active_) {
        const TweenRecord* r = Find(entry.slot, entry.generation);
        if (r && r->parent == kNoTweenSlot && r->id == id && IsActive(*r)) return true;
    }
    return false;
}

// Compares the record's own target by address. A sequence matches only through a target set on
// itself, not through those of its nested tweens.
int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) {
        Log::Warning("TweenManager::KillTarget: the target is null; nothing was killed");
        return 0;
    }
    return ForEachTop([&](const TweenRecord& r) { return r.target == target; },
                      [&](TweenRecord& r) { complete ? CompleteRecord(r) : KillRecord(r, true); });
}

int TweenManager::PauseTarget(const Object* target) {
    if (!target) return 0;
    return ForEachTop([&](const TweenRecord& r) { return r.target == target; },
                      [](TweenRecord& r) { r.paused = true; });
}

int TweenManager::PlayTarget(const Object* target) {
    if (!target) return 0;
    return ForEachTop([&](const TweenRecord& r) { return r.target == target; },
                      [](TweenRecord& r) { r.paused = false; });
}

bool TweenManager::IsTweeningTarget(const Object* target) const {
    if (!target) return false;
    for (const Entry& entry : active_) {
        const TweenRecord* r = Find(entry.slot, entry.generation);
        // IsActive also tests that the target lives, so an equal address alone is not enough.
        if (r && r->parent == kNoTweenSlot && r->target == target && IsActive(*r)) return true;
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    return ForEachTop([](const TweenRecord&) { return true; },
                      [&](TweenRecord& r) { complete ? CompleteRecord(r) : KillRecord(r, true); });
}

// A sequence counts as one however many tweens it holds; paused ones are included.
int TweenManager::ActiveCount() const {
    int count = 0;
    for (const Entry& entry : active_) {
        const TweenRecord* r = Find(entry.slot, entry.generation);
        if (r && r->parent == kNoTweenSlot && IsActive(*r)) ++count;
    }
    return count;
}

// ---- building sequences --------------------------------------------------------------------

SequenceTrack* TweenManager::EditableTrack(TweenRecord& r, const char* where) {
    if (r.killed || !r.IsSequence()) return nullptr;
    // Any elapsed delay counts as started, so items are refused even before the first value is
    // set. A sequence made and filled between two updates passes.
    if (r.initialized || r.delayElapsed > 0) {
        Log::Warningf("{}: {} has already started; items can only be added before it starts", where,
                      DescribeTween(r));
        return nullptr;
    }
    return &r.Track();
}

// Takes over a tween that has not started. All refusals come before the first change, so a refused
// tween keeps running on its own. Only the placement is recorded here; the times are worked out
// when the layout is next made.
void TweenManager::AddTween(TweenRecord& sequence, std::uint32_t sequenceSlot, int placement,
                            float time, const TweenHandle& tween) {
    const char* where = placement == Sequence::kAppend ? "Sequence.Append"
                        : placement == Sequence::kJoin ? "Sequence.Join"
                                                       : "Sequence.Insert";
    SequenceTrack* track = EditableTrack(sequence, where);
    if (!track) return;
    // Also null for a handle from another manager, whose slots mean nothing here.
    TweenRecord* child = Find(tween);
    if (!child || child->killed || child->finished) {
        Log::Warningf(
            "{}: the tween given to {} is not an active tween of this manager; nothing "
            "was added",
            where, DescribeTween(sequence));
        return;
    }
    if (child->parent != kNoTweenSlot) {
        Log::Warningf("{}: {} is already in a sequence; it was not added to {}", where,
                      DescribeTween(*child), DescribeTween(sequence));
        return;
    }
    // Walks from the sequence up through its parents. If B is in A, appending A to B meets A on
    // the second step and is refused; a cycle would make MarkDirty and IsActive run without end.
    for (const TweenRecord* p = &sequence;; p = &At(p->parent)) {
        if (p == child) {
            Log::Warningf("{}: {} would contain itself; nothing was added", where,
                          DescribeTween(sequence));
            return;
        }
        if (p->parent == kNoTweenSlot) break;
    }
    if (child->initialized || child->delayElapsed > 0) {
        Log::Warningf("{}: {} has already started; only tweens that have not started can be added",
                      where, DescribeTween(*child));
        return;
    }
    // An endless tween would leave no end after which the next item could be placed.
    if (child->loops < 0) {
        Log::Warningf("{}: {} loops endlessly; inside a sequence it plays once", where,
                      DescribeTween(*child));
        child->loops = 1;
    }
    SequenceItem item;
    item.kind = SequenceItem::Kind::Tween;
    item.placement = placement == Sequence::kAppend ? SequenceItem::Placement::Append
                     : placement == Sequence::kJoin ? SequenceItem::Placement::Join
                                                    : SequenceItem::Placement::Insert;
    item.insertTime = placement == Sequence::kInsert ? CheckedSeconds(time, where, "time") : 0;
    // Remembers how much had been prepended when the item was added, because a PrependInterval
    // moves only earlier items. Append A, prepend 1 s, append B: A holds 0 and B holds 1 against a
    // total of 1, so only A is moved, by 1 s.
    item.prependedBefore = track->prepended;
    item.slot = tween.slot_;
    item.generation = tween.generation_;
    // From here the sequence drives the tween: Update and the by-id and by-target calls skip it,
    // and Sweep drops its entry from active_.
    child->parent = sequenceSlot;
    track->items.push_back(std::move(item));
    MarkDirty(sequence);
}

void TweenManager::AddInterval(TweenRecord& sequence, float seconds, bool prepend) {
    const char* where = prepend ? "Sequence.PrependInterval" : "Sequence.AppendInterval";
    SequenceTrack* track = EditableTrack(sequence, where);
    if (!track) return;
    seconds = CheckedSeconds(seconds, where, "interval");
    if (prepend) {
        // Adds to a running total instead of making an item; prepending 0.5 s and then 0.25 s
        // gives 0.75.
        track->prepended += seconds;
    } else {
        SequenceItem item;
        item.kind = SequenceItem::Kind::Interval;
        item.interval = seconds;
        item.prependedBefore = track->prepended;
        track->items.push_back(std::move(item));
    }
    MarkDirty(sequence);
}

void TweenManager::AddCallback(TweenRecord& sequence, int placement, float time,
                               TweenCallback callback) {
    const char* where =
        placement == Sequence::kInsert ? "Sequence.InsertCallback" : "Sequence.AppendCallback";
    SequenceTrack* track = EditableTrack(sequence, where);
    if (!track) return;
    // Refused here, so a Callback item in the list holds something to call.
    if (!callback) {
        Log::Warningf("{}: the callback for {} is empty; nothing was added", where,
                      DescribeTween(sequence));
        return;
    }
    SequenceItem item;
    item.kind = SequenceItem::Kind::Callback;
    item.placement = placement == Sequence::kInsert ? SequenceItem::Placement::Insert
                                                    : SequenceItem::Placement::Append;
    // The time is checked only for an insert; an appended callback takes its place from the items
    // before it.
    item.insertTime = placement == Sequence::kInsert ? CheckedSeconds(time, where, "time") : 0;
    item.prependedBefore = track->prepended;
    item.callback = std::move(callback);
    track->items.push_back(std::move(item));
    MarkDirty(sequence);
}

// Marks the sequence and every sequence around it, since a change in a nested one's length also
// shifts what follows it outside. Needs a parent chain without cycles, which AddTween ensures.
void TweenManager::MarkDirty(TweenRecord& r) {
    for (TweenRecord* p = &r;; p = &At(p->parent)) {
        if (p->IsSequence()) p->Track().dirty = true;
        if (p->parent == kNoTweenSlot) break;
    }
}

}  // namespace rg::platform
