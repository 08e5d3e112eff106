#pragma once
// The text handling of a job folder: its files are read line by line, lines are cut at a
// separator, and every number goes through one integer conversion.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The lines of a text file (LF ends, one CR before the LF dropped, no empty line after a final
// break). A file that cannot be opened is reported on `err` as "Could not open the file - '<path>'"
// and gives nothing.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path, std::ostream& err);

// The pieces between separators, always including the one after the last separator.
std::vector<std::string> splitLine(const std::string& text, char separator);

// Leading white space, an optional sign, then decimal digits up to the first other character;
// what follows is ignored. Nothing when there is no digit or the value leaves the 32-bit range.
std::optional<int32_t> toInteger(const std::string& text);

// A job-folder error: printed on stderr, the run ends with a failure status.
struct JobError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "'<file>', line <n>" as every message about a place in a job file starts.
std::string placeInFile(const std::filesystem::path& file, std::size_t lineIndex);

// toInteger, or a JobError naming the file and line.
int32_t integerAt(const std::string& piece, const std::filesystem::path& file, std::size_t lineIndex);
