// Rectangle arithmetic of update regions, which are kept as their bounds.
#include <algorithm>

#include "platform/core/core.h"

namespace core {

using platform::Rect;

bool isEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return isEmpty(r) ? Rect{} : r;
}

Rect unite(const Rect& a, const Rect& b) {
    if (isEmpty(a)) return isEmpty(b) ? Rect{} : b;
    if (isEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// a minus b is at most four bands: above, below, left and right of their overlap.
Rect boundsOfDifference(const Rect& a, const Rect& b) {
    Rect overlap = intersect(a, b);
    if (isEmpty(overlap)) return isEmpty(a) ? Rect{} : a;
    Rect bands[4] = {
        {a.left, a.top, a.right, overlap.top},
        {a.left, overlap.bottom, a.right, a.bottom},
        {a.left, overlap.top, overlap.left, overlap.bottom},
        {overlap.right, overlap.top, a.right, overlap.bottom},
    };
    Rect bounds;
    for (const Rect& band : bands) bounds = unite(bounds, band);
    return bounds;
}

}  // namespace core
