#pragma once
// Programs run by the tests as a user runs them: ours from build/bin (TRACEWELL_BIN_DIR), and
// small stand-ins the tests write themselves.

#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

struct ProgramResult {
    int exitStatus = -1;  // -1 when it did not end normally
    std::string out;
    std::string err;
};

std::filesystem::path programPath(const std::string& name);

// Runs our program `name` without a shell, in `workingDirectory`, and captures what it printed.
ProgramResult runProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::filesystem::path& workingDirectory);

// The same for a program given by its path (a copy of ours placed elsewhere, for instance).
ProgramResult runProgramAt(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::filesystem::path& workingDirectory);

// An executable shell script holding `body`.
void writeScript(const std::filesystem::path& file, const std::string& body);

}  // namespace tracewell
