#pragma once
// The release number of the programs, set once in the top CMakeLists.txt (project VERSION).

#include <string>

namespace tracewell {

// "MAJOR.MINOR.PATCH".
const std::string& programVersion();

// What `PROGRAM --version` prints: "PROGRAM MAJOR.MINOR.PATCH" and a line break.
std::string versionText(const std::string& program);

}  // namespace tracewell
