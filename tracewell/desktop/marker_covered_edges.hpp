#pragma once
// At small zooms most edges of a detailed polygon are a few pixels long, and the markers drawn on
// their two ends (after every edge, in the same opaque colour) cover every pixel they would
// draw: those edges can be left out.

#include <QPoint>

namespace tracewell {

// Whether the markers of `radius` on the two ends of an edge from the origin to `to`, drawn with
// a pen of `width` as a polygon's outline draws them, cover every pixel of the edge. Found by
// drawing each short edge once, the first time it is asked for its pen; any thread may ask.
bool endMarkersCover(QPoint to, int width, int radius);

}  // namespace tracewell
