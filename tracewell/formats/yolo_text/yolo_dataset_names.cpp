/*
 * Finds the class names for a label folder in YAML dataset descriptions, searching the folder and
 * up to two levels above it. namesInFile parses one file with yaml-cpp, and namesOf turns its
 * `names` node into an ordered list. Any parse or shape failure gives nullopt, so the search moves
 * on to the next file.
 */
#include "formats/yolo_text/yolo_dataset_names.hpp"

#include "formats/common/folder_files.hpp"
#include "formats/common/text_numbers.hpp"
#include "io/file_io.hpp"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// More ids than any dataset has: a map naming id 2000000000 must not make us allocate for it.
constexpr int32_t maxClassId = 100000;

// A sequence must hold only scalars. A map's keys must parse as decimal ids in 0..maxClassId, and
// std::map puts them in id order.
std::optional<std::vector<std::string>> namesOf(const YAML::Node& names)
{
    std::vector<std::string> list;
    if (names.IsSequence()) {
        for (const YAML::Node& name : names) {
            if (!name.IsScalar())
                return std::nullopt;
            list.push_back(name.Scalar());
        }
        return list;
    }
    if (!names.IsMap())
        return std::nullopt;
    std::map<int32_t, std::string> byId;
    for (const auto& entry : names) {
        if (!entry.first.IsScalar() || !entry.second.IsScalar())
            return std::nullopt;
        const auto id = decimalInteger(entry.first.Scalar());
        if (!id || *id < 0 || *id > maxClassId)
            return std::nullopt;
        byId[*id] = entry.second.Scalar();
    }
    for (const auto& [id, name] : byId) {
        // Gaps are filled with placeholder names: {0: cat, 2: dog} gives cat, classe_1, dog.
        while (list.size() < static_cast<std::size_t>(id))
            list.push_back("classe_" + std::to_string(list.size()));
        list.push_back(name);
    }
    return list;
}

std::optional<std::vector<std::string>> namesInFile(const fs::path& file)
{
    try {
        const YAML::Node document = YAML::Load(readFileText(file));
        // A document that is not a map, or has no `names` key, is passed over like a file that
        // does not parse.
        if (!document.IsMap() || !document["names"])
            return std::nullopt;
        return namesOf(document["names"]);
    } catch (const std::exception&) {
        return std::nullopt;  // not a description we can read; another one may be
    }
}

}  // namespace

std::optional<DatasetNames> datasetNamesFor(const fs::path& labelFolder)
{
    // A trailing separator leaves an empty filename after normalising ("/data/labels/"), so the
    // search steps to "/data/labels" itself.
    fs::path folder = fs::absolute(labelFolder).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    // Three levels: the folder, its parent, its grandparent. At the root the loop stops, since the
    // root is its own parent.
    for (int level = 0; level < 3; ++level) {
        std::vector<std::string> files = filesWithExtension(folder, ".yaml");
        const std::vector<std::string> yml = filesWithExtension(folder, ".yml");
        files.insert(files.end(), yml.begin(), yml.end());
        // Sorting the merged lists lets name order decide between extensions, e.g. "a.yml" is
        // tried before "data.yaml".
        std::sort(files.begin(), files.end());
        for (const std::string& name : files)
            if (auto names = namesInFile(folder / name))
                return DatasetNames{folder / name, std::move(*names)};
        if (folder == folder.root_path())
            break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

}  // namespace tracewell
