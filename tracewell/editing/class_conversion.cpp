/*
 * Renames a class for one shape kind throughout the folder, and provides the button command around
 * it. The command reports a missing image or a kind with no classes as an error and returns
 * Cancelled before any dialog opens. Otherwise it asks for the old and new class and runs the
 * rename as one AllImages change.
 */
#include "editing/class_conversion.hpp"

#include "foundations/texts.hpp"
#include "model/class_question.hpp"
#include "geometry/polygon_geometry.hpp"

namespace tracewell {

namespace {

// Polygon is the fall-through after the switch, as in the other kind switches.
Text noClassesText(ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::Point: return Text::NoPointClasses;
    case ShapeKind::Rectangle: return Text::NoRectangleClasses;
    case ShapeKind::Polygon: break;
    }
    return Text::NoPolygonClasses;
}

}  // namespace

void convertClass(Workspace& ws, ShapeKind kind, const std::string& oldClass, const std::string& newClass)
{
    // The old class is matched exactly, while the new one is trimmed; each matching shape is
    // rebuilt whole, polygons through recopiePolygone.
    const std::string converted = trimClass(newClass);
    switch (kind) {
    case ShapeKind::Rectangle:
        for (auto& image : ws.rectangles)
            for (auto& r : image.rectangles)
                if (r.classe == oldClass)
                    r = {r.topleft, r.bottomright, converted};
        break;
    case ShapeKind::Point:
        for (auto& image : ws.pointsImages)
            for (auto& p : image.points)
                if (p.classe == oldClass)
                    p = {p.point, converted, p.polygone};
        break;
    case ShapeKind::Polygon:
        for (auto& image : ws.imagesContent)
            for (auto& p : image.polygones)
                if (p.classe == oldClass)
                    p = recopiePolygone(p, converted);
        break;
    }
    // The class lists are rebuilt once, after every image has been converted.
    updateClasses(ws);
}

Outcome convertClassCommand(EditingContext& context, ShapeKind kind)
{
    Workspace& ws = context.ws;
    if (ws.images.empty()) {
        context.ui.error(tr(Text::NoImageOpened, ws.langue));
        return Outcome::Cancelled;
    }
    if (classesOf(ws, kind).empty()) {
        context.ui.error(tr(noClassesText(kind), ws.langue));
        return Outcome::Cancelled;
    }
    ConversionRequest request;
    // For a rectangle or point conversion, exactly one of the two flags is set; both false means
    // polygons.
    request.rect_dialog2 = kind == ShapeKind::Rectangle;
    request.pointsDialog2 = kind == ShapeKind::Point;
    request.classes = classesOf(ws, kind);
    request.langue = ws.langue;
    const auto answer = context.ui.askClassConversion(request);
    // The dialog refuses a new class of blanks alone; a front end that sends one converts nothing.
    if (!answer || trimClass(answer->newClass).empty())
        return Outcome::Cancelled;
    return runChange(ws, context.observer, ChangeScope::AllImages, [&] {
        convertClass(ws, kind, answer->oldClass, answer->newClass);
        return Outcome::Done;
    });
}

}  // namespace tracewell
