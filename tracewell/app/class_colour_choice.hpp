#pragma once
// The colour a class new to a folder takes: the one that differs most from the colours its
// classes already hold, above all from those of the classes it shares an image with, so that
// neighbouring objects of two classes are told apart where they meet.

#include "app/colour_difference.hpp"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tracewell {

struct Workspace;

// The pure blue of the selection and the yellow of the highlighted class: no class takes them.
inline constexpr Rgb selectionBlue = 0x0000ff;
inline constexpr Rgb highlightYellow = 0xffff00;

// Two classes (in name order) that appear together on an image.
using ClassPair = std::pair<std::string, std::string>;

// Gives a colour to every class of `folderClasses` that has none in `colours`. The colours come
// from candidates that read as an outline and as a light fill on photos (neither near black nor
// near white, not grey); each new class takes the one whose least difference (CIEDE2000) from the
// colours of the folder's other classes and from the selection's and highlight's colours is the
// largest, a class it shares no image with counting at half its difference. The new classes are
// chosen in their order, then each chosen again against all the others until none moves: the
// classes that had a colour keep it.
void giveColours(const std::vector<std::string>& folderClasses, std::unordered_map<std::string, Rgb>& colours,
                 const std::set<ClassPair>& sharing);

// Every pair of classes that appear together on some image of the folder, any kind of shape.
std::set<ClassPair> classesSharingAnImage(const Workspace& ws);

}  // namespace tracewell
