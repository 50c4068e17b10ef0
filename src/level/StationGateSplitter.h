#pragma once
// The draw-order splitter of a gate: while it is switched on (enabled) the gate's front part
// draws over the train and its back part behind it, so the train passes between them; switched
// off, the whole gate draws as one piece behind the train. The station switches it on when the
// gate has opened and off when it starts to close.

#include "platform/Component.h"

namespace rg {

class StationGateSplitter : public platform::Component {
public:
    // Designer data: the front part's order while split.
    int frontSortingOrder = 30;

    // The order the gate's front part draws at, given the order of the whole gate.
    int FrontSortingOrder(int gateSortingOrder) const { return enabled() ? frontSortingOrder : gateSortingOrder; }
};

}  // namespace rg
