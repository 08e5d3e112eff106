#pragma once
// The layout the two YOLO text formats share: "classes.txt", one text file per image, lines of
// fields separated by single spaces, and the per-line report of the imports.

#include "foundations/texts.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tracewell {

inline const std::string classesFileName = "classes.txt";

// The text file of an image: its name with the last extension replaced by ".txt", the file a
// trainer looks for beside it (photo.jpg.png gives photo.jpg.txt, a.jpg.jpg gives a.jpg.txt).
std::string textFileNameOf(const std::string& imageName);

// The text file of an image in folders written by jpg2txt's rule, when it differs from
// textFileNameOf's: an import falls back to it (a.jpg.jpg gives a.txt.txt).
std::optional<std::string> formerTextFileNameOf(const std::string& imageName);

// Line k holds k, one space and the class name. Throws std::runtime_error for a name holding a
// line break, which would split it in two classes when read back.
std::string classesFileText(const std::vector<std::string>& classes);

// The class names of a classes file's lines: line k holds the name alone (other tools' lists) or,
// as ours, k, one space and the name; a class's index is its line's position.
std::vector<std::string> classNamesOf(const std::vector<std::string>& lines);

// Position of the first entry equal to `classe`; a class missing from the list is appended first,
// so that the classes file names every index the lines use.
std::size_t classIndexFor(std::vector<std::string>& classes, const std::string& classe);

// A line the import skips; what() is the reason shown in the report. The reasons are technical
// texts in English only.
class LineError : public std::runtime_error {
public:
    explicit LineError(Text reason);
    LineError(const std::string& field, Text reason);  // "<field>" and the reason
};

// The fields between single spaces (two spaces in a row give an empty field); throws LineError
// for an empty line.
std::vector<std::string> lineFields(std::string_view line);

// The class a line's first field names: "classe_" + the field when there is no class list,
// otherwise the entry at that index. Throws LineError.
std::string classOfField(const std::vector<std::string>& classes, const std::string& field);

// fields[index] as a decimal number; throws LineError when it is missing, empty or not a number.
double decimalField(const std::vector<std::string>& fields, std::size_t index);

// "Error at line "<line>" of file "<file>" " CR <reason>: one entry of the import's report.
std::string lineErrorReport(const std::string& line, const std::string& fileName, const std::string& reason);

}  // namespace tracewell
