#pragma once

#include "batch/subcommands.hpp"

// tracewell-batch masks: the mask export without a screen.
Subcommand masksSubcommand();
