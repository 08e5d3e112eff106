#pragma once
// Labelling a sequence goes faster when the shapes of the image before are the starting point.

#include "foundations/outcome.hpp"

namespace tracewell {

class Ui;
struct Workspace;

// Copies every polygon, point and rectangle of the image before the current one in the list onto
// the current image, with their classes. On a smaller picture polygons and rectangles are clipped
// to it, what lies wholly outside it (points too) is not copied, and a message says how many
// shapes were cut and left out.
// Shapes the current image already holds are skipped as an import skips them: a point at the same
// pixel, a polygon with the same vertices, a rectangle with the same corners. A point tied to the
// k-th polygon is tied to that polygon's copy. Run it as a change of the current image.
Outcome copyPreviousImageShapes(Workspace& ws, Ui& ui);

}  // namespace tracewell
