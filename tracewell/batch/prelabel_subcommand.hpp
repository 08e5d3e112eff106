#pragma once

#include "batch/subcommands.hpp"

namespace tracewell {

// prelabel <image-folder> --model M.onnx [--classes F] [--confidence C] [--iou I] [--only-empty]
//          [--shard K/N] --to FORMAT PATH
Subcommand prelabelSubcommand();

}  // namespace tracewell
