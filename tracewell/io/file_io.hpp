#pragma once
// Whole-file reading and writing. Writes go to a temporary file beside the target and are renamed
// over it, so a failure never leaves a truncated file where the previous one was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tracewell {

std::vector<uint8_t> readFileBytes(const std::filesystem::path& file);  // throws std::runtime_error
std::string readFileText(const std::filesystem::path& file);            // throws std::runtime_error
// Up to `length` bytes of a file from byte `offset`: fewer at its end. Throws std::runtime_error.
std::vector<uint8_t> readFilePart(const std::filesystem::path& file, std::size_t offset, std::size_t length);

// A link at `target` is followed: the file at the end of its links is replaced in its own folder.
// Throws std::runtime_error, writing nothing, when that is something else than a regular file (a
// folder, a pipe, a device), as when the write fails.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Why `file` cannot be read as a file: "no such file", "not a regular file" (a pipe would block its
// reader for ever), or the system's reason; nothing when it can be opened.
std::optional<std::string> regularFileProblem(const std::filesystem::path& file);

// The lines of a text file, without their CR LF or LF ends.
std::vector<std::string> splitLines(std::string_view text);

// Each line followed by CR LF, as our text files have them.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// First line of a text file; nothing when the file is missing, unreadable or empty.
std::optional<std::string> readFirstLine(const std::filesystem::path& file);

}  // namespace tracewell
