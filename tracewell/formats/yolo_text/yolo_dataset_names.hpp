#pragma once
// The class names of a YOLO dataset description ("data.yaml" and the like), for a label folder
// without "classes.txt": its `names:` give the class ids their meaning.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

struct DatasetNames {
    std::filesystem::path file;  // the description they were read from
    std::vector<std::string> names;  // by class id
};

// The `names:` of the first description that has them, looking at the ".yaml" and ".yml" files
// of the label folder, then of its parent, then of its grandparent (in name order in each).
// `names:` is a list, or a map from class id to name; ids a map skips are named "classe_<id>".
// Files that do not parse, or hold no usable `names:`, are passed over.
std::optional<DatasetNames> datasetNamesFor(const std::filesystem::path& labelFolder);

}  // namespace tracewell
