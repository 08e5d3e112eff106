/*
 * Collects counters during an import and turns them into the closing message and the left-out
 * lines. Examples keeps the first three distinct names of a left-out record kind, and TypeCounts
 * keeps shape types with their counts in first-appearance order. reasonTexts is indexed by the
 * LeftOut value, and text() checks its size against reasonCount.
 */
#include "formats/common/import_report.hpp"

#include "foundations/texts.hpp"

#include <algorithm>
#include <numeric>

namespace tracewell {

namespace {

// Enough names for the user to see how the file names records; the count says how many there are.
constexpr std::size_t namesShown = 3;

}  // namespace

void ImportReport::Examples::keep(const std::string& name)
{
    // A name seen again is ignored, so only a fourth distinct name sets `more`: a, a, b, c, d
    // keeps a, b, c and sets more.
    if (std::find(names.begin(), names.end(), name) != names.end())
        return;
    if (names.size() < namesShown)
        names.push_back(name);
    else
        more = true;
}

// ` ("a.jpg", "b.jpg", ...)`: the names kept, and an ellipsis when there are more.
std::string ImportReport::Examples::inBrackets() const
{
    if (names.empty())
        return {};
    std::string text = " (";
    for (std::size_t k = 0; k < names.size(); ++k)
        text += (k ? ", \"" : "\"") + names[k] + "\"";
    return text + (more ? ", ...)" : ")");
}

namespace {

// The entries must follow the LeftOut enumerators, because text() indexes this array by reason
// value; the static_assert checks only the count.
constexpr std::array reasonTexts{
    Text::LeftOutImageNotInFolder, Text::LeftOutFileOfNoImage,
    Text::LeftOutNoCrowdFlag,      Text::LeftOutNoCategory,     Text::LeftOutNoSegmentation,
    Text::LeftOutTooFewVertices,   Text::LeftOutFurtherRing,    Text::LeftOutDuplicate,
    Text::LeftOutOutOfBounds,      Text::LeftOutUnsupportedShape, Text::LeftOutKeypointNotLabelled,
    Text::LeftOutKeypointHidden,   Text::LeftOutMaskOfAnotherSize, Text::LeftOutLineError,
};

}  // namespace

// `count` can be greater than one while only one name is kept, as for one image record with
// several annotations.
void ImportReport::leaveOutImage(const std::string& name, int count)
{
    leaveOut(LeftOut::ImageNotInFolder, count);
    imageNames_.keep(name);
}

void ImportReport::leaveOutFile(const std::string& name)
{
    leaveOut(LeftOut::FileOfNoImage);
    fileNames_.keep(name);
}

// This is a linear search, so entries stay in first-appearance order: circle, line, circle gives
// (circle, 2), (line, 1).
void ImportReport::count(TypeCounts& counts, const std::string& type)
{
    const auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == type; });
    if (it == counts.end())
        counts.emplace_back(type, 1);
    else
        ++it->second;
}

// Gives " circle (2), line (1)" with a leading space, ready to append to a line.
std::string ImportReport::listed(const TypeCounts& counts)
{
    std::string line;
    for (std::size_t t = 0; t < counts.size(); ++t)
        line += (t ? ", " : " ") + counts[t].first + " (" + std::to_string(counts[t].second) + ")";
    return line;
}

void ImportReport::leaveOutShapeType(const std::string& type)
{
    leaveOut(LeftOut::UnsupportedShape);
    count(shapeTypes_, type);
}

// Carried shapes are counted apart from added_, so they never change addedInAll or addedNothing.
void ImportReport::carryShapeType(const std::string& type)
{
    ++carriedShapes_;
    count(carriedTypes_, type);
}

int ImportReport::addedInAll() const
{
    return std::accumulate(added_.begin(), added_.end(), 0);
}

// True only when nothing was added and some reason other than Duplicate was counted. An import
// where every shape was already there gives false and still ends with "Imported".
bool ImportReport::addedNothing() const
{
    if (addedInAll() > 0)
        return false;
    for (std::size_t r = 0; r < reasonCount; ++r)
        if (leftOut_[r] > 0 && static_cast<LeftOut>(r) != LeftOut::Duplicate)
            return true;
    return false;
}

ImportReportText ImportReport::text(int32_t langue) const
{
    static_assert(reasonTexts.size() == reasonCount);
    ImportReportText report;
    std::string added;
    // This array is indexed by the ShapeKind value, so its order must match the one add() uses.
    const std::array kindTexts{Text::ReportPolygons, Text::ReportPoints, Text::ReportRectangles};
    for (std::size_t k = 0; k < kindCount; ++k)
        if (added_[k] > 0)
            added += (added.empty() ? " " : ", ") + std::to_string(added_[k]) + " " + tr(kindTexts[k], langue);
    // One honest ending: an import that left out everything it read is a failure, not "Imported!".
    if (addedNothing())
        report.closing = report.nothingAdded = tr(Text::ImportAddedNothing, langue);
    else
        report.closing = tr(Text::Imported, langue) + "\r" +
                         (added.empty() ? tr(Text::ReportNothingAdded, langue) : tr(Text::ReportAdded, langue) + added);
    // Two masks turned into 5 polygons add a line such as "converted 2 masks into 5 polygons".
    if (masks_ > 0)
        report.closing += "\r" + tr(Text::ReportConverted, langue) + " " + std::to_string(masks_) + " " +
                          tr(Text::ReportMasksInto, langue) + " " + std::to_string(maskPolygons_) + " " +
                          tr(Text::ReportPolygons, langue);
    if (crowds_ > 0)
        report.closing += "\r" + tr(Text::ReportIncluding, langue) + " " + std::to_string(crowds_) + " " +
                          tr(Text::ReportCrowds, langue);
    // The carried files and the carried shapes each add their part only when non-zero; the shapes
    // follow the files after a comma, with their types listed.
    if (carriedFiles_ > 0 || carriedShapes_ > 0) {
        std::string carried;
        if (carriedFiles_ > 0)
            carried += " " + tr(Text::ReportCarriedFieldsOf, langue) + " " + std::to_string(carriedFiles_) + " " +
                       tr(Text::ReportCarriedFiles, langue);
        if (carriedShapes_ > 0)
            carried += (carried.empty() ? " " : ", ") + std::to_string(carriedShapes_) + " " +
                       tr(Text::ReportCarriedShapes, langue) + listed(carriedTypes_);
        report.closing += "\r" + tr(Text::ReportCarried, langue) + carried;
    }

    // Reasons are shown in enum order, each on a line indented by two spaces. The heading is added
    // only before the first non-zero reason, so nothing left out gives an empty list.
    for (std::size_t r = 0; r < reasonCount; ++r) {
        const int count = leftOut_[r];
        if (count == 0)
            continue;
        if (report.leftOut.empty())
            report.leftOut.push_back(tr(Text::ReportLeftOut, langue));
        std::string line = "  " + std::to_string(count) + " " + tr(reasonTexts[r], langue);
        switch (static_cast<LeftOut>(r)) {
        case LeftOut::ImageNotInFolder:
            line += imageNames_.inBrackets();
            break;
        case LeftOut::FileOfNoImage:
            line += fileNames_.inBrackets();
            break;
        case LeftOut::UnsupportedShape:
            line += listed(shapeTypes_);
            break;
        default:
            break;
        }
        report.leftOut.push_back(std::move(line));
    }
    // Notes come after every counted reason, even when nothing was left out.
    report.leftOut.insert(report.leftOut.end(), notes_.begin(), notes_.end());
    return report;
}

}  // namespace tracewell
