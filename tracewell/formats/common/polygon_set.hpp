#pragma once
// The imports' duplicate test (egalePolygones: same vertices in the same order, class ignored) in
// constant time, so that an image holding thousands of polygons does not make an import quadratic.

#include "model/annotations.hpp"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace tracewell {

class PolygonSet {
public:
    // Only the addresses are kept: every vertex list added must outlive the set, unchanged.
    void add(const std::vector<TPoint>& vertices) { set_.insert(&vertices); }
    bool contains(const std::vector<TPoint>& vertices) const { return set_.contains(&vertices); }

private:
    struct Hash {
        std::size_t operator()(const std::vector<TPoint>* vertices) const;
    };
    struct Equal {
        bool operator()(const std::vector<TPoint>* a, const std::vector<TPoint>* b) const { return *a == *b; }
    };
    std::unordered_set<const std::vector<TPoint>*, Hash, Equal> set_;
};

}  // namespace tracewell
