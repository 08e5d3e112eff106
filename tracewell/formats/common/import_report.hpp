#pragma once
// What an import did: the shapes it added by kind and what it left out, counted by reason, so that
// no import loses a shape without saying so. Its text follows "Importé !" / "Imported!".

#include "foundations/ui.hpp"
#include "model/shape_kind.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tracewell {

enum class LeftOut {
    ImageNotInFolder,     // a record of an image the open folder does not hold
    FileOfNoImage,        // a file of the chosen folder named after no image of the open folder
    NoCrowdFlag,          // an annotation without "iscrowd"
    NoCategory,           // an annotation whose "category_id" names no category
    NoSegmentation,       // an annotation without a polygon (a box alone)
    TooFewVertices,       // a shape of fewer than two vertices
    FurtherRing,          // a part of a polygon split in several, where only one is kept
    Duplicate,            // a shape the image holds already
    OutOfBounds,          // a polygon reaching outside its image
    UnsupportedShape,     // a shape type the workspace has no record for (circle, ellipse, ...)
    KeypointNotLabelled,  // visibility 0
    KeypointHidden,       // visibility 1
    MaskOfAnotherSize,    // a run-length mask whose size is not its image's
    LineError,            // a text line skipped with an error, listed in the warnings
};

class ImportReport {
public:
    void add(ShapeKind kind, int count = 1) { added_[static_cast<std::size_t>(kind)] += count; }
    void leaveOut(LeftOut reason, int count = 1) { leftOut_[static_cast<std::size_t>(reason)] += count; }
    // Counts the record under ImageNotInFolder and keeps the first names to show.
    void leaveOutImage(const std::string& name, int count = 1);
    // Counts the file under FileOfNoImage and keeps the first names to show.
    void leaveOutFile(const std::string& name);
    void leaveOutShapeType(const std::string& type);
    // Another tool's file whose other fields, and shapes we cannot edit, are kept to be written back.
    void carryFile() { ++carriedFiles_; }
    void carryShapeType(const std::string& type);
    // The file is not kept after all (it gave nothing): what was counted as kept is not said.
    void forgetCarried()
    {
        carriedFiles_ = 0;
        carriedShapes_ = 0;
        carriedTypes_.clear();
    }
    // A run-length mask that came in as `polygons` polygons (those left out are counted apart).
    void convertMask(int polygons)
    {
        ++masks_;
        maskPolygons_ += polygons;
    }
    // A crowd annotation that came in (its polygons are counted as added).
    void addCrowd() { ++crowds_; }
    // A line said after the counts (where the class names came from, ...).
    void note(std::string line) { notes_.push_back(std::move(line)); }

    int added(ShapeKind kind) const { return added_[static_cast<std::size_t>(kind)]; }
    int leftOut(LeftOut reason) const { return leftOut_[static_cast<std::size_t>(reason)]; }
    int addedInAll() const;

    // The input held annotations and none of them came in, for a reason other than being there
    // already.
    bool addedNothing() const;

    ImportReportText text(int32_t langue) const;

private:
    static constexpr std::size_t kindCount = 3;
    static constexpr std::size_t reasonCount = static_cast<std::size_t>(LeftOut::LineError) + 1;

    std::array<int, kindCount> added_{};
    std::array<int, reasonCount> leftOut_{};
    int masks_ = 0;
    int maskPolygons_ = 0;
    int crowds_ = 0;
    // The first few names of a kind of record left out, to show with its count.
    struct Examples {
        std::vector<std::string> names;
        bool more = false;
        void keep(const std::string& name);
        std::string inBrackets() const;
    };

    Examples imageNames_;
    Examples fileNames_;
    using TypeCounts = std::vector<std::pair<std::string, int>>;  // in order of first appearance
    static void count(TypeCounts& counts, const std::string& type);
    static std::string listed(const TypeCounts& counts);

    TypeCounts shapeTypes_;
    int carriedFiles_ = 0;
    int carriedShapes_ = 0;
    TypeCounts carriedTypes_;
    std::vector<std::string> notes_;
};

}  // namespace tracewell
