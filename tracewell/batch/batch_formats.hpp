#pragma once
// The formats of the core's table as tracewell-batch offers them: `--from FORMAT PATH` takes a
// format that has an import, `convert --to FORMAT PATH` one that has an export. The path answers
// the command's file or folder dialog.

#include "app/format_table.hpp"

#include <string>

namespace tracewell {

// Throw UsageError for a name that is no format with that direction.
const Format& importFormat(const std::string& name);
const Format& exportFormat(const std::string& name);

// The --help lines listing the formats of each direction: name, FILE or DIR, what it does.
std::string importFormatsHelp();
std::string exportFormatsHelp();

}  // namespace tracewell
