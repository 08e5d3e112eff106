/*
 * Checks overlay::polygonLabel, which turns a polygon's zero-based index into its number and may
 * append its class. With class colours and names on, the class is appended only when the label's
 * text box is small beside the shape's area. The classic look appended it even on a tiny shape,
 * and names off never did.
 */
#include "desktop/overlay_marks.hpp"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>

using namespace tracewell;

TEST(ShapeNames, AClassIsNamedOnlyWhereItsBoxLeavesMostOfTheShapeInSight)
{
    const QFontMetrics metrics(overlay::numberFont(QGuiApplication::font()));
    // The box of "1 · incisor" against shapes of growing size.
    const double box = static_cast<double>(metrics.horizontalAdvance(QString::fromUtf8("1 · incisor"))) * metrics.height();
    // A square of this side has the label box's area, so 2.01 × side holds about 4.04 boxes and is
    // named, while 1.9 × side holds about 3.61 and shows the number only.
    const double side = std::sqrt(box);
    struct Case {
        const char* shape;
        bool colours, names;
        QSizeF size;
        const char* label;
    };
    const Case cases[] = {
        {"large, class colours", true, true, {4 * side, 4 * side}, "1 · incisor"},
        {"a quarter of it", true, true, {2.01 * side, 2.01 * side}, "1 · incisor"},
        {"small, class colours", true, true, {1.9 * side, 1.9 * side}, "1"},
        {"a line: no area", true, true, {100 * side, 0}, "1"},
        {"small, classic look", false, true, {side / 4, side / 4}, "1 incisor"},
        {"names off", true, false, {4 * side, 4 * side}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        ShapeLook look;
        look.classColours = c.colours;
        look.classNames = c.names;
        EXPECT_EQ(overlay::polygonLabel(look, 0, "incisor", metrics, c.size), QString::fromUtf8(c.label));
    }
    ShapeLook look;
    look.classColours = true;
    look.classNames = true;
    // Index 12 is shown as 13, and an empty class appends nothing even on a large shape.
    EXPECT_EQ(overlay::polygonLabel(look, 12, "", metrics, {4 * side, 4 * side}), "13");
}
