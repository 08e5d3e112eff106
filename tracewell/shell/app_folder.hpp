#pragma once

#include <filesystem>

// The folder for "langue.txt" and the job folders (`direxe`): the executable's own folder when it
// can be written, else the per-user data folder ($XDG_DATA_HOME/tracewell, ~/.local/share/tracewell),
// created on demand.
std::filesystem::path findDirexe();
