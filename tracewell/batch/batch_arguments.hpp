#pragma once
// The command line every subcommand shares:
//   SUBCOMMAND <image-folder> [--from FORMAT PATH]... [--lang fr|en]
//              [--default-point-class NAME] [--default-polygon-class NAME] [--job-folder DIR]
//              [--max-megapixels N]
//              [own options]
// A subcommand names its own options (such as --to) and gets them back in command-line order.

#include "model/workspace.hpp"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tracewell {

// A command line that does not fit the usage: printed with a hint to --help, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One option of a subcommand beyond the common ones.
struct OptionSpec {
    std::string flag;     // "--to"
    int valueCount = 1;   // values that follow it (0 for a switch)
    bool repeatable = false;
};

struct ImportStep {
    std::string format;  // the name of a format that has an import (batch_formats.hpp)
    std::filesystem::path path;
};

struct BatchArguments {
    std::filesystem::path imageFolder;
    std::vector<ImportStep> imports;  // --from, applied in this order
    int32_t langue = 1;               // English unless --lang fr
    std::string defaultPointClass = "default";
    std::string defaultPolygonClass = "default";
    std::filesystem::path jobFolder;  // where the mask and augmented jobs work; empty: findDirexe()
    int64_t largestPicturePixels = defaultLargestPicturePixels;  // --max-megapixels, in pixels
    // The subcommand's own options as given: flag and values, in command-line order.
    std::vector<std::pair<std::string, std::vector<std::string>>> options;

    bool has(const std::string& flag) const;
    // The values of the last occurrence of `flag`; throws UsageError when it was not given.
    const std::vector<std::string>& values(const std::string& flag) const;
};

// Throws UsageError naming the problem (unknown option or format, missing value, no folder, ...).
BatchArguments parseBatchArguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& ownOptions);

// The --help lines of the common options.
std::string commonOptionsHelp();

}  // namespace tracewell
