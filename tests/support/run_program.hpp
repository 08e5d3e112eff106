#pragma once
// Runs one of our programs from build/bin (TRACEWELL_BIN_DIR) and captures what it printed.

#include <filesystem>
#include <string>
#include <vector>

struct ProgramResult {
    int exitStatus = -1;  // -1 when it did not end normally
    std::string out;
    std::string err;
};

std::filesystem::path programPath(const std::string& name);

// Runs without a shell, in `workingDirectory`.
ProgramResult runProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::filesystem::path& workingDirectory);
