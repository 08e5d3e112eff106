#pragma once
// "langue.txt" in `direxe`: the interface language carried from one run to the next.

#include <cstdint>
#include <filesystem>

namespace tracewell {

inline const char* const languageFileName = "langue.txt";

// The code on the file's first line; 0 (French) when the file is missing, unreadable, empty or
// does not hold an integer.
int32_t readLanguageFile(const std::filesystem::path& direxe);

// Writes the one line "<langue>" CR LF. A failure is not reported: the choice is lost, silently.
void writeLanguageFile(const std::filesystem::path& direxe, int32_t langue);

}  // namespace tracewell
