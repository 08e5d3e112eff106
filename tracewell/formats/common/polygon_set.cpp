/*
 * Hashes a vertex list through its pointer, so that equal lists stored at different addresses fall
 * in the same bucket.
 */
#include "formats/common/polygon_set.hpp"

#include <cstdint>

namespace tracewell {

std::size_t PolygonSet::Hash::operator()(const std::vector<TPoint>* vertices) const
{
    // Seeding with the length separates lists that differ in their number of points. Each point is
    // folded in turn, so the same points in another order hash differently, as Equal requires.
    uint64_t h = 1469598103934665603ull ^ vertices->size();
    for (const TPoint& p : *vertices) {
        h ^= TPointHash{}(p);
        h *= 1099511628211ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

}  // namespace tracewell
