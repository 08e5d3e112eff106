#pragma once

#include "batch/subcommands.hpp"

// tracewell-batch subset <image-folder> [--from FORMAT PATH]...
//     --with-polygons|--without-polygons|--without-points --to DIR [common options]
Subcommand subsetSubcommand();
