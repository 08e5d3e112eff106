#pragma once
// All state of the open image folder, in groups: the annotations and their class lists (what an
// export writes), the selection, the shape under construction, the classes the class dialog
// remembers, and the settings. Workspace is the sum of the groups, so a
// member is reached by its own name (ws.imagesContent) and a group as a whole (ws.selection()).
// The per-image lists imagesContent, pointsImages and rectangles stay index-aligned with images
// from a folder opening until the next one.

#include "model/annotations.hpp"
#include "model/carried_fields.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tracewell {

// The open folder's images and the shapes of each; libereImagesContent drops the shapes.
struct FolderAnnotations {
    std::filesystem::path directory;  // the open image folder, as the folder dialog returned it
    std::vector<std::string> images;  // file names of the folder's images in enumeration order, not sorted
    std::vector<timagesPolygons> imagesContent;  // the polygons of each image, by image index
    std::vector<timagesPoints> pointsImages;     // the keypoints of each image, by image index
    std::vector<timagesRectangles> rectangles;   // the rectangles of each image, by image index
    int32_t indexImage = -1;                     // the image shown and edited; -1 when the folder has none
};

// What other tools' files held besides the shapes (each shape keeps its own part), written back by
// the format it came from. Imports change it; the undo history and the recovery file keep it.
struct CarriedFiles {
    // By image name: what the image's LabelMe file held besides its shapes, written back by the LabelMe export.
    std::map<std::string, std::shared_ptr<const CarriedFile>> labelMeFiles;
    // What the last COCO file imported held besides its shapes, written back by the COCO exports.
    std::shared_ptr<const CarriedDocument> cocoFile;
    // What the last VIA file imported held besides its shapes, written back by the VIA export.
    std::shared_ptr<const CarriedDocument> viaFile;
    friend bool operator==(const CarriedFiles&, const CarriedFiles&) = default;
};

// The classes of each kind of shape, in first-seen order, no duplicates, compared exactly.
struct ClassLists {
    std::vector<std::string> classesPolygones;   // the polygon classes
    std::vector<std::string> classesPoints;      // the keypoint classes
    std::vector<std::string> classesrectangles;  // the rectangle classes
};

// What is selected or grabbed on the current image (-1: nothing) and the classes whose shapes are
// all highlighted (empty: none). The undo history puts this group back as a whole.
struct Selection {
    int32_t polygoneChanged = -1;            // the polygon whose vertex is dragged in action mode 1
    int32_t pointChanged = -1;               // the index of that vertex in the polygon
    int32_t polygoneSelected = -1;           // the polygon selected in action mode 2
    int32_t pointselected = -1;              // the keypoint selected in action mode 4
    int32_t rectangleselected = -1;          // the rectangle selected in action mode 6
    std::string classe_polygones_selected;   // class whose polygons are all highlighted
    std::string classe_points_selected;      // class whose keypoints are all highlighted
    std::string classe_rectangles_selected;  // class whose rectangles are all highlighted

    // Unselects the shapes and lets go of a grabbed vertex; the highlighted classes stay.
    void unselect();
};

// The shape being drawn and the last mouse positions.
struct Construction {
    tpolygon polygone;                            // the polygon under construction
    TPoint up{-1, 0};                             // last mouse position in mode 0, the rubber band's end; X = -1: no rubber band
    TPoint ch{0, 0};                              // last mouse position in the other modes; where a dragged vertex is drawn
    trectangle rectangle_{{-1, -1}, {0, 0}, {}};  // the rectangle being placed; topleft (-1, -1): no corner placed yet

    // Drops the polygon and the rectangle being drawn and the rubber band (not the mouse positions).
    void abandon();
};

// The classes the class dialog preselects.
struct ClassMemory {
    std::string derniere_classe_polygone;  // class of the last polygon finished, preselected for the next
    std::string derniere_classe_points;    // class of the last keypoint created, preselected for the next
    std::string lastShapeClass;            // class of the last shape made, of any kind
    bool sameClassAsLast = false;          // a new shape takes lastShapeClass without the class dialog
};

// What the user set for the whole program.
// Pictures above this many pixels are left out of a folder unless the user allows more.
inline constexpr int64_t defaultLargestPicturePixels = 250'000'000;

struct Settings {
    int32_t langue = 0;            // interface language: 0 French, anything else English
    std::filesystem::path direxe;  // folder for langue.txt and the job folders (see app_folder.hpp)
    // A folder's pictures whose header claims more pixels are left out before any decoding: a small
    // file can claim a size whose decoding would take gigabytes.
    int64_t largestPicturePixels = defaultLargestPicturePixels;
};

// The state of the open folder: one object, passed by reference, no global variables.
struct Workspace : FolderAnnotations, CarriedFiles, ClassLists, Selection, Construction, ClassMemory, Settings {
    CarriedFiles& carriedFiles() { return *this; }
    const CarriedFiles& carriedFiles() const { return *this; }
    ClassLists& classLists() { return *this; }
    const ClassLists& classLists() const { return *this; }
    Selection& selection() { return *this; }
    const Selection& selection() const { return *this; }
};

bool dansStringList(const std::vector<std::string>& l, const std::string& s);  // whether `s` is in `l`
void recopieStringList(const std::vector<std::string>& l, std::vector<std::string>& l2);  // l2 := l
// Appends `classe` to a class list that does not hold it yet.
void registerClass(std::vector<std::string>& classes, const std::string& classe);

// Rebuilds the three class lists from the shapes; a kind with no shape keeps its former first class.
void updateClasses(Workspace& ws);

// True when no image has a polygon and no image has a keypoint (rectangles do not count).
bool rien(const Workspace& ws);

// Drops every image entry and its shapes.
void libereImagesContent(Workspace& ws);

// Makes image k current: abandons the shape under construction and unselects (an image switch).
void selectImage(Workspace& ws, int32_t k);

// Index of the image named exactly `name`, or -1.
int32_t indexOfImage(const Workspace& ws, const std::string& name);

}  // namespace tracewell
