#pragma once
// Starting a helper program and waiting for it: no shell and no command line string, so no name
// or argument is ever interpreted.

#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

struct ProgramOutcome {
    bool started = false;
    std::string startError;  // why it could not be started
    int exitStatus = -1;     // when it ended by itself
    int signal = 0;          // when a signal ended it
    std::string output;      // its standard output, when captured
    std::string errors;      // its standard error
    bool succeeded() const { return started && signal == 0 && exitStatus == 0; }
};

// Starts `NomFichier` with `arguments` in `workingFolder`; it inherits the environment and the
// standard input (and the standard output unless `captureOutput`). Its standard error is always
// collected, so a failure can be shown to the user. Waits without time limit for its end.
ProgramOutcome LanceAppliAttenteFin(const std::filesystem::path& NomFichier, const std::filesystem::path& workingFolder,
                                    const std::vector<std::string>& arguments = {}, bool captureOutput = false);

}  // namespace tracewell
