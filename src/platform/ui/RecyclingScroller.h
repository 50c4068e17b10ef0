#pragma once
// A vertical list that shows many cells with few views. A data source gives the number of cells,
// each cell's size (canvas units along the list) and, for a cell that scrolls into view, a view:
// it calls GetCellView(template) to get a recycled view of that template (or a fresh copy) and
// fills it. Views that leave the viewport are switched off and kept for reuse, so scrolling
// through a long list creates no objects.
//
// Scroll position 0 shows the first cell at the top of the viewport (the scroller's own
// rectangle); larger positions move the content up. Positions run from 0 to MaxScrollPosition(),
// far enough for the last cell to reach the top, so any cell can be brought to a snap point.
// Cell and data indices are the same (the list does not loop); both are passed where a data
// source or a snapped handler expects them.
//
// Snap() moves the cell at the watch point (snapWatchOffset of the viewport, from the top) so that
// its point snapCellCenterOffset (of the cell) lies at snapJumpToOffset (of the viewport), over
// snapTweenTime with an out-quad ease, then calls scrollerSnapped with the cell's index and its
// view (null if the limits kept it out of view), also when no movement was needed (then at once,
// inside Snap). A linear velocity (set, or left by a drag) moves the list and decays by
// decelerationRate per second; with `snapping` on, the list snaps by itself once it slows below
// snapVelocityThreshold. The scroller runs on real time unless useUnscaledTime is off, so it
// spins and snaps while the game is frozen.
//
// The scroller adds a RectMask to its object (cells are clipped to the viewport) and makes a
// "Container" child that holds the cells. Give its object a graphic that receives touches
// (transparent is fine) to drag it by the empty parts too.
//
//   struct Reel : Component, IScrollerDataSource {
//       int GetNumberOfCells(RecyclingScroller&) override { return 20; }
//       float GetCellViewSize(RecyclingScroller&, int) override { return 200; }
//       ScrollerCellView& GetCellView(RecyclingScroller& s, int data, int) override {
//           auto& cell = s.GetCellView(cellTemplate);  // Prefab<IconCell>
//           cell.SetData(items[data]);
//           return cell;
//       }
//   };
//   scroller.SetDataSource(&reel);
//   scroller.scrollerSnapped = [&](RecyclingScroller&, int cell, int data, ScrollerCellView*) { ... };
//   scroller.ReloadData();

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace rg::platform {

class RecyclingScroller;

// Base of the components at the root of a cell template.
class ScrollerCellView : public Component {
public:
    std::string cellIdentifier;  // the template's name; views are recycled per template
    int dataIndex = -1;
    int cellIndex = -1;
};

class IScrollerDataSource {
public:
    virtual ~IScrollerDataSource() = default;
    virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
    virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
    virtual ScrollerCellView& GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;
};

class RecyclingScroller : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using SnappedHandler =
        std::function<void(RecyclingScroller& scroller, int cellIndex, int dataIndex, ScrollerCellView* cellView)>;

    float spacing = 0;
    bool draggable = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity kept after one second
    bool snapping = false;
    float snapVelocityThreshold = 200;
    float snapWatchOffset = 0.5f;
    float snapJumpToOffset = 0.5f;
    float snapCellCenterOffset = 0.5f;
    float snapTweenTime = 0.25f;
    bool useUnscaledTime = true;
    SnappedHandler scrollerSnapped;

    // A component data source is dropped when its object is destroyed.
    void SetDataSource(IScrollerDataSource* source);
    IScrollerDataSource* DataSource() const;
    // Asks the data source again for the cells and their sizes and rebuilds the visible views;
    // the scroll position stays (within the new limits).
    void ReloadData();

    // For data sources: a recycled view of `cellTemplate`, switched on, or a fresh copy.
    template <typename T>
    T& GetCellView(const Prefab<T>& cellTemplate) {
        static_assert(std::is_base_of_v<ScrollerCellView, T>, "cell templates make ScrollerCellViews");
        ScrollerCellView* recycled =
            TakeRecycled(cellTemplate.Name(), [](ScrollerCellView& v) { return dynamic_cast<T*>(&v) != nullptr; });
        if (recycled) return dynamic_cast<T&>(*recycled);
        T& made = cellTemplate.Instantiate(scene(), &Container().transform());
        made.cellIdentifier = cellTemplate.Name();
        return made;
    }

    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    float ScrollPosition() const { return position_; }
    // Moves the list at once; stops a snap in progress (without its callback).
    void SetScrollPosition(float position);
    float MaxScrollPosition() const;
    float ContentSize() const { return contentSize_; }
    float ViewportSize() const;

    // The scroll position at which the cell of `dataIndex` begins (its top at the viewport's top).
    float GetScrollPositionForDataIndex(int dataIndex) const;
    // The cell at `position` along the content (a gap after a cell counts as that cell);
    // -1 when there are no cells.
    int GetCellViewIndexAtPosition(float position) const;
    // The visible view of a cell, or null.
    ScrollerCellView* GetCellViewAtDataIndex(int dataIndex) const;
    // Puts the cell's point `cellOffset` (0 top, 1 bottom) at `scrollerOffset` of the viewport.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0);

    void Snap();
    bool IsSnapping() const { return snapActive_; }
    float LinearVelocity() const { return velocity_; }
    void SetLinearVelocity(float velocity) { velocity_ = velocity; }
    bool IsDragging() const { return dragging_; }

    RectTransform& Container();

    void Awake() override;
    void Update() override;
    void OnDisable() override { dragging_ = false; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    ScrollerCellView* TakeRecycled(const std::string& identifier,
                                   const std::function<bool(ScrollerCellView&)>& fits);
    void Recycle(ScrollerCellView& view);
    void RecycleAll();
    // Clamps, moves the container and refreshes the views; true when the position was clamped.
    bool ApplyPosition(float position);
    void RefreshVisible();
    void Place(ScrollerCellView& view, int index);
    void FinishSnap();
    int CheckedIndex(int dataIndex, const char* where) const;

    IScrollerDataSource* source_ = nullptr;
    std::weak_ptr<const LifeToken> sourceLife_;
    bool sourceIsObject_ = false;

    Ref<RectTransform> container_;
    std::vector<float> starts_, sizes_;
    float contentSize_ = 0;
    float position_ = 0;
    std::vector<Ref<ScrollerCellView>> visible_;   // by data index, ascending
    std::vector<Ref<ScrollerCellView>> visibleCopy_;
    std::vector<Ref<ScrollerCellView>> recycled_;
    bool refreshing_ = false;

    float velocity_ = 0;
    bool dragging_ = false;
    double lastDragTime_ = 0;
    float pendingDrag_ = 0;

    bool snapActive_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapElapsed_ = 0;
    int snapIndex_ = -1;
};

}  // namespace rg::platform
