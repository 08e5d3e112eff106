#include "outline/freehand_trace.hpp"

#include "editing/polygon_commands.hpp"
#include "geometry/polyline_simplification.hpp"

#include <cstddef>

namespace tracewell {

void FreehandTrace::press(Workspace& ws, TPoint at)
{
    // Vertices clicked before in the plain polygon mode stay: the trace goes on from them.
    start_ = ws.polygone.points.size();
    tracing_ = true;
    move(ws, at);
}

bool FreehandTrace::move(Workspace& ws, TPoint at)
{
    auto& points = ws.polygone.points;
    if (!tracing_ || (!points.empty() && points.back() == at))
        return false;
    points.push_back(at);
    return true;
}

Outcome FreehandTrace::release(EditingContext& context, TPoint at, double epsilon)
{
    if (!tracing_)
        return Outcome::Cancelled;
    Workspace& ws = context.ws;
    move(ws, at);
    tracing_ = false;
    auto& points = ws.polygone.points;
    const std::vector<TPoint> trace(points.begin() + static_cast<std::ptrdiff_t>(start_), points.end());
    if (simplifyRing(trace, epsilon).size() < 3) {
        points.resize(start_);  // a click, or a trace along one line: no polygon
        context.ui.repaint();
        return Outcome::Cancelled;
    }
    points = simplifyRing(points, epsilon);
    return finishPolygon(context);
}

}  // namespace tracewell
