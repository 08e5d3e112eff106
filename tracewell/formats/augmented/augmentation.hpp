#pragma once
// The eight transformations of the augmented exports, numbered 1 to 8: the unchanged picture and
// seven rotations/flips. Points, polygons and pictures are transformed by the same mapping, so a
// vertex stays on the pixel it marked.

#include "model/annotations.hpp"
#include "io/picture.hpp"

#include <cstdint>
#include <string>

namespace tracewell {

inline constexpr int32_t transformationCount = 8;

// The rotate/flip type of transformation 1..8 (RotateNoneFlipNone, RotateNoneFlipX, Rotate180FlipNone,
// Rotate180FlipX, Rotate90FlipX, Rotate90FlipNone, Rotate270FlipX, Rotate270FlipNone).
// Throws std::out_of_range for any other number.
RotateFlipType transformationToRotateType(int32_t transformation);

// The transformation's name, which is also its file-name suffix ("Rotate90FlipNone").
const std::string& transformationName(int32_t transformation);

// Where pixel `point` of a largeur x hauteur source lands.
TPoint transformePoint(TPoint point, int32_t transformation, int32_t largeur, int32_t hauteur);

// Every vertex transformed, same order, same class.
tpolygon transformePolygone(const tpolygon& polygone, int32_t transformation, int32_t largeur, int32_t hauteur);

// "cat.jpg", 6 -> "cat - Rotate90FlipNone.jpg". The extension runs from the last '.' after the last
// path separator; a name without one gets the suffix at its end.
std::string getFileNameTransformedJPEG(const std::string& name, int32_t transformation);

}  // namespace tracewell
