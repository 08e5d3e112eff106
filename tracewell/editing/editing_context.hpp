#pragma once
// What an editing action works on: the workspace, whom it asks, and who observes its changes.

#include "foundations/ui.hpp"
#include "editing/change.hpp"
#include "model/workspace.hpp"

#include <cstddef>
#include <cstdint>

namespace tracewell {

struct EditingContext {
    Workspace& ws;
    Ui& ui;
    ChangeObserver* observer = nullptr;  // null: nothing observes
};

// The items of the action radio group, by index: the seven plain tools, then the two outline tools.
enum ActionMode : int32_t {
    CreatePolygon = 0,
    EditPolygon = 1,
    SelectPolygon = 2,
    CreatePoint = 3,
    SelectPoint = 4,
    AddRectangle = 5,
    SelectRectangle = 6,
    MagneticPolygonMode = 7,  // anchors joined along the picture's edges
    FreehandPolygonMode = 8,  // a traced stroke, simplified
};

constexpr int32_t actionModeCount = 9;

inline bool hasCurrentImage(const Workspace& ws)
{
    return ws.indexImage >= 0 && static_cast<std::size_t>(ws.indexImage) < ws.imagesContent.size();
}

// A selection index may outlive its shape (a deletion across images keeps it): beyond the list it
// counts as no selection.
inline bool isSelected(int32_t index, std::size_t listSize)
{
    return index >= 0 && static_cast<std::size_t>(index) < listSize;
}

}  // namespace tracewell
