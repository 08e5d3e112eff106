#pragma once

#include <filesystem>
#include <string>

namespace tracewell {

// The folder of the running program; empty when the system cannot tell.
std::filesystem::path executableFolder();

// True when the running program is installed (`cmake --install`, the Debian package): its companion
// folder (libexec/tracewell beside bin/) exists. A program in the build tree has its companions
// beside it.
bool runsInstalled();

// A companion program (stencilor): in the companion folder when installed, else beside the running
// program.
std::filesystem::path companionProgram(const std::string& name);

// The example pictures and their annotations (share/tracewell/examples beside bin/; the build tree
// links its own to the sources); empty when there are none.
std::filesystem::path examplesFolder();

// The per-user data folder of the program: $XDG_DATA_HOME/tracewell, else
// ~/.local/share/tracewell (the temporary folder when neither is known). Not created here.
std::filesystem::path userDataFolder();

// The folder for "langue.txt" and the job folders (`direxe`): the executable's own folder when it
// can be written and the program is not installed, else the per-user data folder
// ($XDG_DATA_HOME/tracewell, ~/.local/share/tracewell), created on demand.
std::filesystem::path findDirexe();

}  // namespace tracewell
