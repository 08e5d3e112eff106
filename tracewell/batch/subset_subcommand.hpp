#pragma once

#include "batch/subcommands.hpp"

namespace tracewell {

// tracewell-batch subset <image-folder> [--from FORMAT PATH]...
//     --with-polygons|--without-polygons|--without-points --to DIR [common options]
Subcommand subsetSubcommand();

}  // namespace tracewell
