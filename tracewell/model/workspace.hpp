#pragma once
// All annotation state of the open image folder. The per-image lists imagesContent, pointsImages
// and rectangles stay index-aligned with images from a folder opening until the next one.

#include "model/annotations.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

struct Workspace {
    std::filesystem::path directory;  // the open image folder, as the folder dialog returned it
    std::vector<std::string> images;  // file names in enumeration order, not sorted
    std::vector<timagesPolygons> imagesContent;
    std::vector<timagesPoints> pointsImages;
    std::vector<timagesRectangles> rectangles;
    int32_t indexImage = -1;

    // First-seen order, no duplicates, exact comparison.
    std::vector<std::string> classesPolygones;
    std::vector<std::string> classesPoints;
    std::vector<std::string> classesrectangles;

    // Shapes under construction and pointer state.
    tpolygon polygone;
    TPoint up{-1, 0};  // up.X == -1: no rubber band
    TPoint ch{0, 0};
    trectangle rectangle_{{-1, -1}, {0, 0}, {}};  // topleft (-1, -1): no corner placed yet

    // Selection and edit state of the current image; -1 / empty means none.
    int32_t polygoneChanged = -1;
    int32_t pointChanged = -1;
    int32_t polygoneSelected = -1;
    int32_t pointselected = -1;
    int32_t rectangleselected = -1;
    std::string classe_polygones_selected;
    std::string classe_points_selected;
    std::string classe_rectangles_selected;

    std::string derniere_classe_polygone;
    std::string derniere_classe_points;

    int32_t langue = 0;              // 0 French, anything else English
    std::filesystem::path direxe;    // folder for langue.txt and the job folders (see app_folder.hpp)
};

bool dansStringList(const std::vector<std::string>& l, const std::string& s);
void recopieStringList(const std::vector<std::string>& l, std::vector<std::string>& l2);
// Appends `classe` to a class list that does not hold it yet.
void registerClass(std::vector<std::string>& classes, const std::string& classe);

// Rebuilds the three class lists from the shapes; a kind with no shape keeps its former first class.
void updateClasses(Workspace& ws);

// True when no image has a polygon and no image has a keypoint (rectangles do not count).
bool rien(const Workspace& ws);

// Drops every image entry and its shapes.
void libereImagesContent(Workspace& ws);

// Clears the selection indices of the current image.
void resetSelection(Workspace& ws);

// Makes image k current: drops the shape under construction and the selection (an image switch).
void selectImage(Workspace& ws, int32_t k);

// Index of the image named exactly `name`, or -1.
int32_t indexOfImage(const Workspace& ws, const std::string& name);

}  // namespace tracewell
