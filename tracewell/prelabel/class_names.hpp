#pragma once
// The names of a model's classes, by class number: from the model's metadata ("names", as YOLO
// trainers write it: {0: 'person', 1: 'bicycle'}) or from a file the user gives (one name a line,
// or a YAML list, or a dataset YAML with its "names").

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

// The names a metadata value holds: a YAML mapping of numbers to names or a list. None when it
// holds neither.
std::optional<std::vector<std::string>> classNamesOfText(const std::string& text);

// The names of a classes file: a YAML list, a mapping of numbers to names, or a mapping whose
// "names" is one of those; else one name per non-empty line. None when the file cannot be read.
std::optional<std::vector<std::string>> readClassNamesFile(const std::filesystem::path& file);

}  // namespace tracewell
