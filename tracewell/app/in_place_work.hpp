#pragma once
// A folder opened with its own annotation files (a LabelMe file beside each picture, as labelme
// keeps its work, a YOLO label folder, or one COCO file): where they are and what each image's shapes were when
// last on disk, so that a save writes back only the images that changed since.

#include "model/annotations.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

struct Workspace;

// The format of a folder's own files.
enum class OwnFormat { LabelMe, YoloBoxes, YoloPolygons, Coco };

// The shapes of one image as its file holds them.
struct ShapesOnDisk {
    timagesPolygons polygons;
    timagesPoints points;
    timagesRectangles rectangles;
    bool holdsOthers = false;        // the file has shapes the workspace has no record for: never rewritten
    std::string file;                // YOLO: its text file's name; COCO: the file's, when it lists the image; empty: none
    std::vector<std::string> lines;  // YOLO: the file's line of each shape of its kind, in order
};

struct InPlaceWork {
    OwnFormat format = OwnFormat::LabelMe;
    std::filesystem::path folder;       // where the files are
    std::vector<ShapesOnDisk> images;   // by image index, aligned with Workspace::images
    std::vector<std::string> classes;   // YOLO: the names the class indices stand for
    bool classesListed = false;         // YOLO: they come from "classes.txt", which a new class may extend
    std::string fileName;               // COCO: the one file, in `folder`, that holds every image

    // Takes the workspace's shapes as those now on disk.
    void recordSaved(const Workspace& ws, std::size_t image);
    // The images whose shapes differ from their file's.
    std::vector<std::size_t> changedImages(const Workspace& ws) const;
};

}  // namespace tracewell
