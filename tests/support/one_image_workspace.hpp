#pragma once
// A workspace of one image, `name`, shown and without shapes: the lists kept per image sized to it.

#include "model/workspace.hpp"

#include <string>

namespace tracewell {

inline Workspace oneImageWorkspace(const std::string& name = "a.jpg")
{
    Workspace ws;
    ws.images = {name};
    ws.imagesContent.resize(1);
    ws.pointsImages.resize(1);
    ws.rectangles.resize(1);
    ws.indexImage = 0;
    return ws;
}

}  // namespace tracewell
