#pragma once

#include "batch/subcommands.hpp"

namespace tracewell {

// tracewell-batch augment <image-folder> [--from FORMAT PATH]... --polygons|--keypoints --to DIR
Subcommand augmentSubcommand();

}  // namespace tracewell
