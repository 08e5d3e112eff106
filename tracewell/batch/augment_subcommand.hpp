#pragma once

#include "batch/subcommands.hpp"

// tracewell-batch augment <image-folder> [--from FORMAT PATH]... --polygons|--keypoints --to DIR
Subcommand augmentSubcommand();
