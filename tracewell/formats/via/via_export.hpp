#pragma once
// Export to the VIA region-data JSON: every point, rectangle and polygon of every image with its
// class, the one format that saves all the work on a folder.

#include "formats/json/json_writer.hpp"
#include "foundations/outcome.hpp"
#include "model/annotations.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tracewell {

class Ui;
struct Workspace;

// How the document learns an image file's size in bytes.
using FileSizeOf = std::function<std::uintmax_t(const std::filesystem::path&)>;

// The document: one member per image, keyed by its file name and byte size, regions numbered from
// "0" in the order points, rectangles, polygons. With the default size rule, throws when an
// image's size cannot be read.
std::string viaDocument(const Workspace& ws, const FileSizeOf& sizeOf = {});

// Its parts. An image's size in bytes (by `sizeOf` when given); the member of one image; a region
// of ours; the "shape_attributes" of a shape.
std::uintmax_t imageFileSize(const Workspace& ws, std::size_t image, const FileSizeOf& sizeOf = {});
void writeViaEntry(JsonWriter& w, const Workspace& ws, std::size_t image, std::uintmax_t size);
void writeViaPointRegion(JsonWriter& w, const tpoint_& p);
void writeViaRectangleRegion(JsonWriter& w, const trectangle& r);
void writeViaPolygonRegion(JsonWriter& w, const tpolygon& p);
void writeViaPointShape(JsonWriter& w, TPoint p);
void writeViaRectangleShape(JsonWriter& w, const trectangle& r);
void writeViaPolygonShape(JsonWriter& w, const std::vector<TPoint>& vertices);
// A model's confidence as the "proposal" attribute holds it.
void writeViaProposal(JsonWriter& w, double confidence);

// The menu command (preset name "via_region_data.json"). Done when the file was written.
Outcome exportVia(Workspace& ws, Ui& ui);

}  // namespace tracewell
