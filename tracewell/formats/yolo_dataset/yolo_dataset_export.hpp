#pragma once
// The folder trainers read: DIR/images/train, DIR/images/val, DIR/labels/train, DIR/labels/val and
// DIR/data.yaml (path, train, val, names as a map from class index to name). Each image goes to
// one side of a deterministic split (Ui::datasetSplit), its picture linked or copied, its label
// file beside it under labels/, named as the YOLO text formats name it.

#include "foundations/outcome.hpp"
#include "io/image_size_once.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tracewell {

class Ui;
struct Workspace;

// data.yaml: `path` (the dataset folder as given), `train: images/train`, `val: images/val` and
// `names:` mapping each index to its class, quoted where YAML needs it.
std::string dataYamlText(const std::string& path, const std::vector<std::string>& names);

// The export menu command with polygons as segmentation lines (as the YOLO polygon export writes
// them). Asks for DIR; refuses a DIR that holds "images" or "labels" already, two images that
// would share a label file, and a dataset without any shape of its kind. A DIR holding other
// things is written into once the user said yes (its data.yaml named as replaced). `names` holds
// the classes the labels use only. An image whose size cannot be read writes nothing (Failed).
Outcome exportYoloDataset(const Workspace& ws, Ui& ui);

// The same with rectangles as box lines (as the YOLO box export writes them).
Outcome exportYoloBoxesDataset(const Workspace& ws, Ui& ui);

}  // namespace tracewell
