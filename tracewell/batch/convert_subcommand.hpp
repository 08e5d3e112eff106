#pragma once

#include "batch/subcommands.hpp"

namespace tracewell {

// tracewell-batch convert <image-folder> [--from FORMAT PATH]... [--to FORMAT PATH] [common options]
Subcommand convertSubcommand();

}  // namespace tracewell
