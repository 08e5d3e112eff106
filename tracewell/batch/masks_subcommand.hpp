#pragma once

#include "batch/subcommands.hpp"

namespace tracewell {

// tracewell-batch masks: the mask export without a screen.
Subcommand masksSubcommand();

}  // namespace tracewell
