#pragma once
// Export to the VIA region-data JSON: every point, rectangle and polygon of every image with its
// class, the one format that saves all the work on a folder.

#include "foundations/outcome.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace tracewell {

class Ui;
struct Workspace;

// How the document learns an image file's size in bytes.
using FileSizeOf = std::function<std::uintmax_t(const std::filesystem::path&)>;

// The document: one member per image, keyed by its file name and byte size, regions numbered from
// "0" in the order points, rectangles, polygons. With the default size rule, throws when an
// image's size cannot be read.
std::string viaDocument(const Workspace& ws, const FileSizeOf& sizeOf = {});

// The menu command (preset name "via_region_data.json"). Done when the file was written.
Outcome exportVia(Workspace& ws, Ui& ui);

}  // namespace tracewell
