#pragma once

#include <filesystem>

namespace tracewell {

// The folder of the running program, where its companion programs are installed; empty when the
// system cannot tell.
std::filesystem::path executableFolder();

// The per-user data folder of the program: $XDG_DATA_HOME/tracewell, else
// ~/.local/share/tracewell (the temporary folder when neither is known). Not created here.
std::filesystem::path userDataFolder();

// The folder for "langue.txt" and the job folders (`direxe`): the executable's own folder when it
// can be written, else the per-user data folder ($XDG_DATA_HOME/tracewell, ~/.local/share/tracewell),
// created on demand.
std::filesystem::path findDirexe();

}  // namespace tracewell
