/*
 * Keeps a scroll position over a table of cell starts and sizes, and holds views only for the
 * cells that cross the viewport. ReloadData builds the table from the data source, so a new source
 * shows its cells only after that call. Drags, velocity, snaps and jumps all go through
 * ApplyPosition, which clamps the position, moves the container and calls RefreshVisible. There,
 * views that left go from visible_ to recycled_, and the source's GetCellView can bring them back
 * through TakeRecycled.
 */
#include "platform/ui/RecyclingScroller.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectMask.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {

void RecyclingScroller::Awake() {
    RectTransform::Of(gameObject());
    if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
    Container();
}

RectTransform& RecyclingScroller::Container() {
    // If the container is gone, a new one is built from contentSize_ and position_, so the scroll
    // state does not depend on the object.
    if (RectTransform* c = container_.Get()) return *c;
    GameObject& go = scene().CreateObject("Container", &transform());
    RectTransform& rt = RectTransform::Of(go);
    // Stretched across the top of the viewport; its y is the scroll position.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, contentSize_};
    rt.SetAnchoredPosition({0, position_});
    container_ = &rt;
    return rt;
}

void RecyclingScroller::SetDataSource(IScrollerDataSource* source) {
    source_ = source;
    // Only a source that is also an Object has a life token to watch. Any other source must
    // outlive its use here or be replaced by its owner; sourceIsObject_ keeps its empty token from
    // being read as a destroyed object.
    const auto* object = dynamic_cast<const Object*>(source);
    sourceIsObject_ = object != nullptr;
    sourceLife_ = object ? object->Life() : std::weak_ptr<const LifeToken>{};
}

IScrollerDataSource* RecyclingScroller::DataSource() const {
    if (sourceIsObject_ && !IsAlive(sourceLife_)) return nullptr;
    return source_;
}

void RecyclingScroller::ReloadData() {
    // Views still marked with an old index would be taken as already showing the new cell, since
    // RefreshVisible skips indices that have a view.
    RecycleAll();
    starts_.clear();
    sizes_.clear();
    contentSize_ = 0;
    if (IScrollerDataSource* source = DataSource()) {
        int count = source->GetNumberOfCells(*this);
        if (count < 0) {
            Log::Errorf("RecyclingScroller on '{}': the data source gave {} cells; showing none",
                        gameObject().Name(), count);
            count = 0;
        }
        float at = 0;
        for (int i = 0; i < count; ++i) {
            float size = source->GetCellViewSize(*this, i);
            // Written as a negated comparison so that NaN is caught too.
            if (!(size >= 0) || !std::isfinite(size)) {
                Log::Errorf("RecyclingScroller on '{}': cell {} has the size {}; using 0", gameObject().Name(), i,
                            size);
                size = 0;
            }
            // Spacing goes between cells, never after the last. Three cells of 200 with spacing 10
            // start at 0, 210 and 420, and the content is 620 long.
            if (i > 0) at += spacing;
            starts_.push_back(at);
            sizes_.push_back(size);
            at += size;
        }
        contentSize_ = at;
    }
    Container().sizeDelta = {0, contentSize_};
    ApplyPosition(position_);
}

float RecyclingScroller::ViewportSize() const { return RectTransform::Of(gameObject()).Size().y; }

float RecyclingScroller::MaxScrollPosition() const {
    if (starts_.empty()) return 0;
    // The last start lets the last cell reach the top; the content end matters when that cell is
    // taller than the viewport. Starts 0, 210, 420 with content 620 and a viewport of 500 give
    // max(0, 120, 420) = 420.
    return std::max({0.0f, contentSize_ - ViewportSize(), starts_.back()});
}

int RecyclingScroller::GetCellViewIndexAtPosition(float position) const {
    if (starts_.empty()) return -1;
    // Finds the first start beyond the position and steps back one, which relies on ascending
    // starts. With starts 0, 210, 420, position 205 gives cell 0 and 210 gives cell 1. Positions
    // before the first start give 0, those past the end the last cell.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), position);
    if (it == starts_.begin()) return 0;
    return static_cast<int>(it - starts_.begin()) - 1;
}

// Returns -1 only when the list is empty, so callers must test for that before indexing starts_ or
// sizes_.
int RecyclingScroller::CheckedIndex(int dataIndex, const char* where) const {
    if (starts_.empty()) return -1;
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) {
        Log::Errorf("RecyclingScroller on '{}': {}({}) is out of range (it has {} cells); using the nearest",
                    gameObject().Name(), where, dataIndex, NumberOfCells());
        return std::clamp(dataIndex, 0, NumberOfCells() - 1);
    }
    return dataIndex;
}

float RecyclingScroller::GetScrollPositionForDataIndex(int dataIndex) const {
    int i = CheckedIndex(dataIndex, "GetScrollPositionForDataIndex");
    return i < 0 ? 0 : starts_[static_cast<std::size_t>(i)];
}

ScrollerCellView* RecyclingScroller::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& ref : visible_) {
        if (ScrollerCellView* v = ref.Get(); v && v->dataIndex == dataIndex) return v;
    }
    return nullptr;
}

void RecyclingScroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset) {
    int i = CheckedIndex(dataIndex, "JumpToDataIndex");
    if (i < 0) return;
    auto k = static_cast<std::size_t>(i);
    // A cell starting at 210 with size 200, centred in a viewport of 500, needs 210 + 100 - 250 =
    // 60. The limits may still change the result.
    SetScrollPosition(starts_[k] + sizes_[k] * cellOffset - ViewportSize() * scrollerOffset);
}

void RecyclingScroller::SetScrollPosition(float position) {
    snapActive_ = false;
    ApplyPosition(position);
}

bool RecyclingScroller::ApplyPosition(float position) {
    const float max = MaxScrollPosition();
    // NaN or infinity becomes 0. The comparison at the end then reports it as clamped, which makes
    // Update stop the motion.
    const float clamped = std::isfinite(position) ? std::clamp(position, 0.0f, max) : 0.0f;
    position_ = clamped;
    RectTransform& c = Container();
    c.SetAnchoredPosition({c.AnchoredPosition().x, position_});
    RefreshVisible();
    return clamped != position;
}

void RecyclingScroller::RefreshVisible() {
    // The data source's code runs inside the loop below and may scroll the list. Such a nested
    // call moves the container but leaves the views to a later refresh.
    if (refreshing_) return;
    refreshing_ = true;
    std::erase_if(visible_, [](const Ref<ScrollerCellView>& r) { return !r; });
    IScrollerDataSource* source = DataSource();
    if (!source || starts_.empty()) {
        RecycleAll();
        refreshing_ = false;
        return;
    }
    const int first = GetCellViewIndexAtPosition(position_);
    // The small step back leaves out a cell that begins exactly at the bottom edge: at position 0
    // with a viewport of 420, a cell starting at 420 gets no view.
    const int last = GetCellViewIndexAtPosition(position_ + std::max(0.0f, ViewportSize() - 0.001f));
    // Recycling edits visible_; refreshing_ keeps this from nesting, so one copy buffer serves.
    visibleCopy_.assign(visible_.begin(), visible_.end());
    for (auto& ref : visibleCopy_) {
        if (ScrollerCellView* v = ref.Get(); v && (v->dataIndex < first || v->dataIndex > last)) Recycle(*v);
    }
    // Views that left were recycled first, so the cells entering now can reuse them in the same
    // pass. Cells that already have a view are neither refilled nor placed again.
    for (int i = first; i <= last; ++i) {
        if (GetCellViewAtDataIndex(i)) continue;
        ScrollerCellView& view = source->GetCellView(*this, i, i);
        view.dataIndex = i;
        view.cellIndex = i;
        if (view.transform().Parent() != &Container().transform()) view.transform().SetParent(&Container().transform(), false);
        if (!view.gameObject().activeSelf()) view.gameObject().SetActive(true);
        Place(view, i);
        visible_.push_back(&view);
    }
    // Scrolling back appends lower indices at the end, so the order has to be restored.
    std::sort(visible_.begin(), visible_.end(), [](const Ref<ScrollerCellView>& a, const Ref<ScrollerCellView>& b) {
        return a.Get() && b.Get() && a->dataIndex < b->dataIndex;
    });
    refreshing_ = false;
}

// Changes only the vertical layout, so the template's horizontal anchors, width and x offset stay.
// The y is negative because the cell hangs from the container's top edge.
void RecyclingScroller::Place(ScrollerCellView& view, int index) {
    RectTransform& rt = RectTransform::Of(view.gameObject());
    const float x = rt.AnchoredPosition().x;
    rt.anchorMin.y = rt.anchorMax.y = 1;
    rt.pivot.y = 1;
    rt.sizeDelta.y = sizes_[static_cast<std::size_t>(index)];
    rt.SetAnchoredPosition({x, -starts_[static_cast<std::size_t>(index)]});
}

// Dead references are dropped first, so the loop can use each view without a null test. The name
// and the type must both match; on null the caller makes a fresh copy.
ScrollerCellView* RecyclingScroller::TakeRecycled(const std::string& identifier,
                                                  const std::function<bool(ScrollerCellView&)>& fits) {
    std::erase_if(recycled_, [](const Ref<ScrollerCellView>& r) { return !r; });
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
        ScrollerCellView* v = it->Get();
        if (v->cellIdentifier != identifier || !fits(*v)) continue;
        recycled_.erase(it);
        v->gameObject().SetActive(true);
        return v;
    }
    return nullptr;
}

// Erases from visible_, so callers that loop over the visible views go through a copy.
void RecyclingScroller::Recycle(ScrollerCellView& view) {
    std::erase_if(visible_, [&](const Ref<ScrollerCellView>& r) { return r.Is(&view); });
    view.dataIndex = view.cellIndex = -1;
    view.gameObject().SetActive(false);
    recycled_.push_back(&view);
}

void RecyclingScroller::RecycleAll() {
    for (auto& ref : std::vector<Ref<ScrollerCellView>>(visible_)) {
        if (ScrollerCellView* v = ref.Get()) Recycle(*v);
    }
    visible_.clear();
}

void RecyclingScroller::Snap() {
    if (starts_.empty()) return;
    const float viewport = ViewportSize();
    // With position 40, a viewport of 500 and all offsets 0.5, the watch point is 290. That falls
    // in a cell from 210 to 410, and the target is 210 + 100 - 250 = 60.
    const int index = GetCellViewIndexAtPosition(position_ + viewport * snapWatchOffset);
    const auto k = static_cast<std::size_t>(index);
    const float target = std::clamp(starts_[k] + sizes_[k] * snapCellCenterOffset - viewport * snapJumpToOffset,
                                    0.0f, MaxScrollPosition());
    velocity_ = 0;
    snapIndex_ = index;
    // A snap without duration or distance ends here, so Update does not get to divide by a zero
    // tween time.
    if (snapTweenTime <= 0 || std::abs(target - position_) < 0.01f) {
        ApplyPosition(target);
        FinishSnap();
        return;
    }
    snapActive_ = true;
    snapFrom_ = position_;
    snapTo_ = target;
    snapElapsed_ = 0;
}

void RecyclingScroller::FinishSnap() {
    // Cleared before the handler runs, so the handler may start another snap.
    snapActive_ = false;
    if (!scrollerSnapped) return;
    // A copy: the handler may replace itself.
    SnappedHandler handler = scrollerSnapped;
    handler(*this, snapIndex_, snapIndex_, GetCellViewAtDataIndex(snapIndex_));
}

void RecyclingScroller::Update() {
    const float dt = useUnscaledTime ? time().UnscaledDeltaTime() : time().DeltaTime();
    if (snapActive_) {
        snapElapsed_ += dt;
        const float u = std::min(1.0f, snapElapsed_ / snapTweenTime);
        // Fast at first, slow at the end: halfway through the time, 0.75 of the distance is
        // covered.
        const float eased = 1.0f - (1.0f - u) * (1.0f - u);
        ApplyPosition(math::Lerp(snapFrom_, snapTo_, eased));
        if (u >= 1.0f) {
            ApplyPosition(snapTo_);
            FinishSnap();
        }
        return;
    }
    // A list at rest returns here, so automatic snapping follows only from motion.
    if (dragging_ || velocity_ == 0 || dt <= 0) return;
    if (ApplyPosition(position_ + velocity_ * dt)) {
        velocity_ = 0;  // ran into an end
    } else {
        // The power makes decay independent of the frame rate: at 0.135, a velocity of 1000 is
        // about 367 after half a second and 135 after a whole one, however the time is split.
        velocity_ *= std::pow(math::Clamp01(decelerationRate), dt);
        if (std::abs(velocity_) < 1.0f) velocity_ = 0;
    }
    if (snapping && std::abs(velocity_) < snapVelocityThreshold) Snap();
}

void RecyclingScroller::OnBeginDrag(const PointerEventData&) {
    // With dragging_ left false, the later drag and end events of this press are ignored too.
    if (!draggable) return;
    dragging_ = true;
    snapActive_ = false;
    velocity_ = 0;
    pendingDrag_ = 0;
    lastDragTime_ = time().RealTime();
}

void RecyclingScroller::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    // Screen y points down; a finger moving up moves the content up, to larger positions.
    const float pixelsPerUnit = RectTransform::Of(gameObject()).LocalToScreen().axisY.Magnitude();
    if (pixelsPerUnit <= 0) return;
    const float moved = -data.delta.y / pixelsPerUnit;
    ApplyPosition(position_ + moved);
    pendingDrag_ += moved;
    const double now = time().RealTime();
    const double elapsed = now - lastDragTime_;
    // Events at the same clock reading add up in pendingDrag_ until time has passed, which avoids
    // dividing by zero. Later samples are averaged in: 400 followed by a sample of 800 gives 600.
    if (elapsed > 1e-6) {
        const float sample = static_cast<float>(pendingDrag_ / elapsed);
        velocity_ = velocity_ == 0 ? sample : math::Lerp(velocity_, sample, 0.5f);
        pendingDrag_ = 0;
        lastDragTime_ = now;
    }
}

void RecyclingScroller::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // A finger that rested before lifting leaves no fling.
    if (!inertia || time().RealTime() - lastDragTime_ > 0.1) velocity_ = 0;
    // Update skips a list without velocity, so a slow release must snap here. A faster one coasts
    // until Update finds it slow enough.
    if (snapping && std::abs(velocity_) < snapVelocityThreshold) Snap();
}

}  // namespace rg::platform
