/*
 * Maps transformation numbers 1 to 8 to rotate/flip types and names through one static table, and
 * applies the same mapping to vertices, polygons and file names. transformation() is the only
 * range check, so every public function here throws std::out_of_range for a number outside 1..8.
 * Positions come from rotateFlipPosition applied to three reference pixels, which keeps shapes in
 * step with pictures turned by that same function.
 */
#include "formats/augmented/augmentation.hpp"

#include <array>
#include <stdexcept>

namespace tracewell {

namespace {

struct Transformation {
    RotateFlipType type;
    std::string name;
};

const std::array<Transformation, transformationCount>& transformations()
{
    // Built once on first use; the order of the entries is the numbering, entry k being
    // transformation k+1.
    static const std::array<Transformation, transformationCount> table{{
        {RotateFlipType::RotateNoneFlipNone, "RotateNoneFlipNone"},
        {RotateFlipType::RotateNoneFlipX, "RotateNoneFlipX"},
        {RotateFlipType::Rotate180FlipNone, "Rotate180FlipNone"},
        {RotateFlipType::Rotate180FlipX, "Rotate180FlipX"},
        {RotateFlipType::Rotate90FlipX, "Rotate90FlipX"},
        {RotateFlipType::Rotate90FlipNone, "Rotate90FlipNone"},
        {RotateFlipType::Rotate270FlipX, "Rotate270FlipX"},
        {RotateFlipType::Rotate270FlipNone, "Rotate270FlipNone"},
    }};
    return table;
}

const Transformation& transformation(int32_t number)
{
    if (number < 1 || number > transformationCount)
        throw std::out_of_range("transformation " + std::to_string(number) + " is not between 1 and 8");
    return transformations()[static_cast<std::size_t>(number - 1)];
}

}  // namespace

RotateFlipType transformationToRotateType(int32_t number)
{
    return transformation(number).type;
}

const std::string& transformationName(int32_t number)
{
    return transformation(number).name;
}

TPoint transformePoint(TPoint point, int32_t number, int32_t largeur, int32_t hauteur)
{
    // The turn is affine: where the origin and the two unit steps land give it for real positions too.
    const RotateFlipType type = transformationToRotateType(number);
    const PixelPosition o = rotateFlipPosition({0, 0}, largeur, hauteur, type);
    const PixelPosition ex = rotateFlipPosition({1, 0}, largeur, hauteur, type);
    const PixelPosition ey = rotateFlipPosition({0, 1}, largeur, hauteur, type);
    // Only differences from o are used, so the same formula serves the turns that swap width and
    // height.
    return {o.x + point.X * (ex.x - o.x) + point.Y * (ey.x - o.x), o.y + point.X * (ex.y - o.y) + point.Y * (ey.y - o.y)};
}

tpolygon transformePolygone(const tpolygon& polygone, int32_t number, int32_t largeur, int32_t hauteur)
{
    // The class is copied and only positions change, so the vertex count and order stay the same.
    tpolygon out{{}, polygone.classe};
    out.points.reserve(polygone.points.size());
    for (const TPoint& p : polygone.points)
        out.points.push_back(transformePoint(p, number, largeur, hauteur));
    return out;
}

std::string getFileNameTransformedJPEG(const std::string& name, int32_t number)
{
    // Only '/' counts as a separator: "a.b/cat" with 2 gives "a.b/cat - RotateNoneFlipX", the dot
    // in the folder name being ignored.
    const std::size_t separator = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    const std::size_t stemEnd = hasExtension ? dot : name.size();
    // substr(stemEnd) keeps the dot and the extension, or is empty when there is no extension.
    return name.substr(0, stemEnd) + " - " + transformationName(number) + name.substr(stemEnd);
}

}  // namespace tracewell
