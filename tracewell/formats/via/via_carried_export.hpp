#pragma once
// A VIA document written over the file it was read from: the root's members (a project's settings
// and attribute definitions), its image entries in their order (those of images not open as read),
// each open image's entry with its members as read (file attributes, ...) and its regions: those
// read, in their places, with their attributes as read while the shape keeps its class and their
// shape as read while it is unmoved; those we cannot edit (circle, ellipse, polyline, ...) as read;
// those made here after them. The open images the file had no entry for follow, as our own.

#include <string>

namespace tracewell {

struct CarriedDocument;
struct Workspace;

std::string carriedViaDocument(const Workspace& ws, const CarriedDocument& file);

}  // namespace tracewell
