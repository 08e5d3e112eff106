#pragma once

#include "batch/subcommands.hpp"

namespace tracewell {

// tracewell-batch snap <image-folder> [--from FORMAT PATH]... --to FORMAT PATH [--epsilon PIXELS]
Subcommand snapSubcommand();

}  // namespace tracewell
