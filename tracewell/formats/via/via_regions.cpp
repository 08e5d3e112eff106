/*
 * Turns one parsed VIA region object into a ViaRegion, and that into our geometry. readViaRegion
 * scans "region_attributes" for the class, the polygon link and the proposal, and scans
 * "shape_attributes" for the shape name. When there is no "classe", it takes the class from a
 * single text attribute, and it reads coordinates only for point, rect and polygon.
 * viaPolygonVertices and viaRectangle then build shapes from the pointers and optionals it filled,
 * throwing JsonFormatError when a value is missing or malformed. allPointsX and allPointsY point
 * into the parsed Value, so that Value must outlive the ViaRegion.
 */
#include "formats/via/via_regions.hpp"

#include "formats/json/json_reader.hpp"
#include "geometry/polygon_geometry.hpp"

#include <cmath>

namespace tracewell {

using rapidjson::Value;

namespace {

bool isReadShape(std::string_view name)
{
    return name == "point" || name == "rect" || name == "polygon";
}

// VIA 2 files name the class with an attribute of the user's own ("name", "type", ...): when the
// region has no "classe", its one attribute holding a non-empty text is the class.
void classOfOwnAttributes(const Value& attributes, ViaRegion& region)
{
    // A second non-empty text attribute makes the choice ambiguous, so no class is set.
    // {"name":"cat","note":""} gives class "cat" with key "name"; {"name":"cat","type":"pet"}
    // gives no class.
    const Value::Member* only = nullptr;
    for (const auto& attribute : attributes.GetObject()) {
        if (!attribute.value.IsString() || attribute.value.GetStringLength() == 0)
            continue;
        if (only)
            return;
        only = &attribute;
    }
    if (only) {
        region.classe = textForm(only->value);
        region.classKey = nameOf(*only);
    }
}

void readShapeAttributes(const Value& attributes, ViaRegion& region)
{
    for (const auto& attribute : attributes.GetObject()) {
        const std::string_view key = nameOf(attribute);
        const Value& v = attribute.value;
        if (key == "cx")
            region.cx = decimalNumberOf(v, "\"cx\"");
        else if (key == "cy")
            region.cy = decimalNumberOf(v, "\"cy\"");
        else if (key == "x")
            region.x = decimalNumberOf(v, "\"x\"");
        else if (key == "y")
            region.y = decimalNumberOf(v, "\"y\"");
        else if (key == "width")
            region.width = decimalNumberOf(v, "\"width\"");
        else if (key == "height")
            region.height = decimalNumberOf(v, "\"height\"");
        else if (key == "all_points_x")
            region.allPointsX = &asArray(v, "\"all_points_x\"");
        else if (key == "all_points_y")
            region.allPointsY = &asArray(v, "\"all_points_y\"");
    }
}

}  // namespace

// The coordinates are read only for the shapes we keep.
ViaRegion readViaRegion(const Value& value)
{
    ViaRegion region;
    // Set even when "classe" holds empty text, so an empty "classe" still suppresses the fallback
    // from the user's own attributes.
    bool hasClasse = false;
    std::vector<const Value*> shapeAttributes;
    std::vector<const Value*> regionAttributes;
    for (const auto& member : asObject(value, "a region").GetObject()) {
        const std::string_view name = nameOf(member);
        if (name == "region_attributes") {
            const Value& attributes = asObject(member.value, "\"region_attributes\"");
            regionAttributes.push_back(&attributes);
            for (const auto& attribute : attributes.GetObject()) {
                if (nameOf(attribute) == "classe") {
                    region.classe = textForm(attribute.value);
                    region.classKey = "classe";
                    hasClasse = true;
                } else if (nameOf(attribute) == "polygone") {
                    // Text that is not a decimal integer leaves the link at 0.
                    region.polygone = decimalInteger(textForm(attribute.value)).value_or(0);
                } else if (nameOf(attribute) == "proposal") {
                    const std::optional<double> confidence = decimalNumber(textForm(attribute.value));
                    // An unparsable confidence, or one outside [0,1] such as "1.5", leaves
                    // proposal empty.
                    if (confidence && *confidence >= 0 && *confidence <= 1)
                        region.proposal = confidence;
                }
            }
        } else if (name == "shape_attributes") {
            const Value& attributes = asObject(member.value, "\"shape_attributes\"");
            shapeAttributes.push_back(&attributes);
            for (const auto& attribute : attributes.GetObject())
                if (nameOf(attribute) == "name")
                    region.name = textForm(attribute.value);
        }
    }
    // A region with duplicate "region_attributes" members gets no fallback class.
    if (!hasClasse && regionAttributes.size() == 1)
        classOfOwnAttributes(*regionAttributes.front(), region);
    // Shape attributes are collected first and read only once the name is known, so the
    // coordinates of a circle or other unread kind can never make the import throw.
    if (isReadShape(region.name))
        for (const Value* attributes : shapeAttributes)
            readShapeAttributes(*attributes, region);
    return region;
}

namespace {

double plainNumber(const Value& v, std::string_view what)
{
    // Vertices must be JSON numbers: "12" given as a string throws.
    if (!v.IsNumber())
        throw JsonFormatError(std::string(what) + " holds \"" + textForm(v) + "\", not a number");
    return v.GetDouble();
}

}  // namespace

std::vector<TPoint> viaPolygonVertices(const ViaRegion& region)
{
    if (!region.allPointsX || !region.allPointsY)
        throw JsonFormatError(std::string("a \"polygon\" region lacks \"") +
                              (region.allPointsX ? "all_points_y" : "all_points_x") + "\"");
    const auto& xs = region.allPointsX->GetArray();
    const auto& ys = region.allPointsY->GetArray();
    // Extra y values are ignored; fewer y values than x values throws.
    if (ys.Size() < xs.Size())
        throw JsonFormatError("\"all_points_y\" is shorter than \"all_points_x\"");
    std::vector<TPoint> vertices;
    vertices.reserve(xs.Size());
    for (rapidjson::SizeType k = 0; k < xs.Size(); ++k)
        vertices.push_back({plainNumber(xs[k], "\"all_points_x\""), plainNumber(ys[k], "\"all_points_y\"")});
    // With fewer than two vertices the result is empty, and the import then keeps the region as
    // read.
    if (vertices.size() < 2)
        return {};
    dropClosingVertex(vertices);
    return vertices;
}

namespace {

double rectangleEdge(double start, double length)
{
    // The inverse of the export's width: x 10 with width 10 gives edge 19. A sum that overflows to
    // infinity, such as 1e308 + 1e308, throws.
    const double edge = start + length - 1;
    if (!std::isfinite(edge))
        throw JsonFormatError("a \"rect\" region reaches beyond the coordinate range");
    return edge;
}

}  // namespace

trectangle viaRectangle(const ViaRegion& region)
{
    // This tests whether each optional is present, not its value, so a coordinate of 0 still
    // counts as given.
    for (const auto& [value, key] : {std::pair{&region.x, "x"}, {&region.y, "y"}, {&region.width, "width"},
                                     {&region.height, "height"}})
        if (!*value)
            throw JsonFormatError(std::string("a \"rect\" region lacks \"") + key + "\"");
    // The trailing {} leaves the class and proposal empty; the caller fills them in.
    return {{*region.x, *region.y}, {rectangleEdge(*region.x, *region.width), rectangleEdge(*region.y, *region.height)}, {}};
}

}  // namespace tracewell
