#pragma once
// Starting a helper program and waiting for it: no shell and no command line string, so no name
// or argument is ever interpreted.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

struct ProgramOutcome {
    bool started = false;
    std::string startError;  // why it could not be started
    int exitStatus = -1;     // when it ended by itself
    int signal = 0;          // when a signal ended it
    bool timedOut = false;   // it outlasted its time limit and was killed
    std::string output;      // its standard output, when captured
    std::string errors;      // its standard error
    bool succeeded() const { return started && !timedOut && signal == 0 && exitStatus == 0; }
};

// Watching a program while it runs, on the thread that waits for it: a window shows its progress
// and keeps painting.
struct ProgramWatch {
    std::function<void(const std::string& line)> outputLine;  // each line of its standard output, as it comes
    std::function<void()> waiting;                            // at least every `interval` until it ends
    std::chrono::milliseconds interval{50};
};

// Starts `NomFichier` with `arguments` in `workingFolder`; it inherits the environment and the
// standard input (and the standard output unless `captureOutput`). Its standard error is always
// collected, so a failure can be shown to the user. Waits for its end; a program still running
// after `timeLimit` is killed with whatever it started, so a hung one cannot hold the caller
// forever. With a `watch` that takes output lines, the standard output is captured as well.
ProgramOutcome LanceAppliAttenteFin(const std::filesystem::path& NomFichier, const std::filesystem::path& workingFolder,
                                    const std::vector<std::string>& arguments = {}, bool captureOutput = false,
                                    const ProgramWatch& watch = {},
                                    std::optional<std::chrono::milliseconds> timeLimit = std::nullopt);

}  // namespace tracewell
