#pragma once
// Polygons of 20 vertices on circles of random centre and radius (40 to 150 pixels) inside a
// photo, every third of class "car" and the others "tree": many shapes of a labelled street.

#include "model/annotations.hpp"

#include <cmath>
#include <random>

namespace tracewell {

class RingPolygons {
public:
    RingPolygons(int imageWidth, int imageHeight) : across_(200, imageWidth - 200), down_(200, imageHeight - 200) {}

    // The `index`-th polygon, its centre and radius drawn from `random`.
    tpolygon make(std::mt19937& random, int index)
    {
        tpolygon polygon{{}, index % 3 == 0 ? "car" : "tree"};
        const int cx = across_(random);
        const int cy = down_(random);
        const int r = radius_(random);
        for (int j = 0; j < 20; ++j) {
            const double angle = j * 2 * M_PI / 20;
            polygon.points.push_back({cx + static_cast<int>(r * std::cos(angle)), cy + static_cast<int>(r * std::sin(angle))});
        }
        return polygon;
    }

private:
    std::uniform_int_distribution<int> across_;
    std::uniform_int_distribution<int> down_;
    std::uniform_int_distribution<int> radius_{40, 150};
};

}  // namespace tracewell
