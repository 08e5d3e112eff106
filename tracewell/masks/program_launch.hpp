#pragma once
// Starting a helper program and waiting for it: no shell and no command line string, so no name
// or argument is ever interpreted.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tracewell {

struct ProgramOutcome {
    bool started = false;
    std::string startError;  // why it could not be started
    int exitStatus = -1;     // when it ended by itself
    int signal = 0;          // when a signal ended it
    bool stopped = false;    // the watch asked to stop it, and it was killed
    std::string output;      // its standard output, when captured
    std::string errors;      // its standard error
    bool succeeded() const { return started && !stopped && signal == 0 && exitStatus == 0; }
};

// Watching a program while it runs, on the thread that waits for it: a window shows its progress
// and keeps painting.
struct ProgramWatch {
    std::function<void(const std::string& line)> outputLine;  // each line of its standard output, as it comes
    std::function<void()> waiting;                            // at least every `interval` until it ends
    std::function<bool()> stopRequested;                      // asked as often: true ends the program
    std::chrono::milliseconds interval{50};
};

// Starts `NomFichier` with `arguments` in `workingFolder`; it inherits the environment and the
// standard input (and the standard output unless `captureOutput`). Its standard error is always
// collected, so a failure can be shown to the user. Waits for its end, without time limit; when the
// watch asks to stop, the program is killed with whatever it started (its process group). With a
// `watch` that takes output lines, the standard output is captured as well.
ProgramOutcome LanceAppliAttenteFin(const std::filesystem::path& NomFichier, const std::filesystem::path& workingFolder,
                                    const std::vector<std::string>& arguments = {}, bool captureOutput = false,
                                    const ProgramWatch& watch = {});

}  // namespace tracewell
