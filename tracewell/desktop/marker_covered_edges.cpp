#include "desktop/marker_covered_edges.hpp"

#include "desktop/overlay_marks.hpp"

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <cstdlib>

namespace tracewell {

namespace {

// Edges up to this far on each axis are looked at; a longer one is never covered by the markers
// the outlines draw (radius 5 and a pen of 4 cover less than 7 pixels around their centre).
constexpr int span = 14;
constexpr int side = 2 * span + 1;

using Table = std::array<bool, side * side>;

// Draws every edge from the centre of a small image to each point within `span`, and each pair of
// end markers, and notes the edges whose pixels the markers all cover.
Table coveredEdges(int width, int radius)
{
    const int size = 2 * span + 2 * (radius + width) + 3;
    const QPoint from(size / 2, size / 2);
    Table table{};
    for (int dy = -span; dy <= span; ++dy)
        for (int dx = -span; dx <= span; ++dx) {
            const QPoint to = from + QPoint(dx, dy);
            QImage markers(size, size, QImage::Format_ARGB32_Premultiplied);
            markers.fill(Qt::transparent);
            QPainter onMarkers(&markers);
            overlay::useColour(onMarkers, overlay::red);
            overlay::marker(onMarkers, from, radius);
            overlay::marker(onMarkers, to, radius);
            onMarkers.end();
            QImage edge(size, size, QImage::Format_ARGB32_Premultiplied);
            edge.fill(Qt::transparent);
            QPainter onEdge(&edge);
            onEdge.setPen(QPen(overlay::red, width));
            onEdge.drawLine(from, to);
            onEdge.end();
            bool covered = true;
            for (int y = 0; y < size && covered; ++y) {
                const auto* edgeRow = reinterpret_cast<const QRgb*>(edge.constScanLine(y));
                const auto* markerRow = reinterpret_cast<const QRgb*>(markers.constScanLine(y));
                for (int x = 0; x < size && covered; ++x)
                    covered = qAlpha(edgeRow[x]) == 0 || qAlpha(markerRow[x]) == 255;
            }
            table[static_cast<std::size_t>((dy + span) * side + dx + span)] = covered;
        }
    return table;
}

}  // namespace

bool endMarkersCover(QPoint to, int width, int radius)
{
    if (std::abs(to.x()) > span || std::abs(to.y()) > span)
        return false;
    const auto index = static_cast<std::size_t>((to.y() + span) * side + to.x() + span);
    if (width == overlay::penWidth && radius == 3) {
        static const Table thin = coveredEdges(width, radius);
        return thin[index];
    }
    if (width == overlay::selectedPenWidth && radius == 5) {
        static const Table thick = coveredEdges(width, radius);
        return thick[index];
    }
    return false;
}

}  // namespace tracewell
