// An edge left out because its end markers cover it must change no pixel, wherever on the canvas
// it lies: the edge and its markers against the markers alone, at small and large coordinates.
#include "desktop/marker_covered_edges.hpp"
#include "desktop/overlay_marks.hpp"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// The markers on both ends, and the edge between them when `withEdge`, drawn as an outline draws
// them, on a small image whose centre is `at` on the canvas.
QImage drawn(QPoint at, QPoint to, int width, int radius, bool withEdge)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.translate(QPoint(32, 32) - at);
    if (withEdge) {
        painter.setPen(QPen(overlay::red, width));
        painter.drawLine(at, at + to);
    }
    overlay::useColour(painter, overlay::red);
    overlay::marker(painter, at, radius);
    overlay::marker(painter, at + to, radius);
    return image;
}

}  // namespace

TEST(EndMarkersCover, LeavingOutACoveredEdgeChangesNoPixel)
{
    struct Pen {
        int width;
        int radius;
    };
    for (const Pen pen : {Pen{overlay::penWidth, 3}, Pen{overlay::selectedPenWidth, 5}}) {
        int covered = 0;
        for (int dy = -16; dy <= 16; ++dy)
            for (int dx = -16; dx <= 16; ++dx) {
                if (!endMarkersCover({dx, dy}, pen.width, pen.radius))
                    continue;
                ++covered;
                for (const QPoint at : {QPoint(0, 0), QPoint(1001, 517), QPoint(5999, 3999), QPoint(-37, 12)})
                    ASSERT_EQ(drawn(at, {dx, dy}, pen.width, pen.radius, true), drawn(at, {dx, dy}, pen.width, pen.radius, false))
                        << "pen " << pen.width << ", edge (" << dx << ", " << dy << ") from (" << at.x() << ", " << at.y() << ")";
            }
        // The short edges of a detailed polygon seen small are left out; a long one never is.
        EXPECT_TRUE(endMarkersCover({2, 1}, pen.width, pen.radius)) << "pen " << pen.width;
        EXPECT_GT(covered, 20) << "pen " << pen.width;
        EXPECT_FALSE(endMarkersCover({15, 0}, pen.width, pen.radius)) << "pen " << pen.width;
    }
    EXPECT_FALSE(endMarkersCover({1, 0}, 3, 3)) << "a pen the outlines do not use";
}
