/*
 * Holds the table of every batch subcommand and builds the help texts from it. main walks the
 * table in order, runs the first entry whose name matches the first argument, and prints these
 * usage texts for --help.
 */
#include "batch/subcommands.hpp"

#include "batch/augment_subcommand.hpp"
#include "batch/batch_arguments.hpp"
#include "batch/convert_subcommand.hpp"
#include "batch/masks_subcommand.hpp"
#include "batch/prelabel_subcommand.hpp"
#include "batch/snap_subcommand.hpp"
#include "batch/subset_subcommand.hpp"

namespace tracewell {

// Each subcommand's file declares its entry here; add one line per subcommand.
const std::vector<Subcommand>& subcommands()
{
    // Built once; the order here is the order of the general --help and of main's lookup, where
    // the first matching name wins.
    static const std::vector<Subcommand> all{
        convertSubcommand(),
        augmentSubcommand(),
        subsetSubcommand(),
        masksSubcommand(),
        snapSubcommand(),
        prelabelSubcommand(),
    };
    return all;
}

std::string subcommandUsage(const Subcommand& sub)
{
    // A subcommand's own lines followed by the options every subcommand shares.
    return "Usage:\n" + sub.usage + "\nOptions of every subcommand:\n" + commonOptionsHelp();
}

std::string batchUsage()
{
    // The general help: the shared introduction, then every subcommand's usage in table order,
    // then the common options.
    std::string text = "Usage: tracewell-batch SUBCOMMAND <image-folder> [options]\n"
                       "  or:  tracewell-batch --help | --version\n\n"
                       "Opens the image folder as the desktop program does (.jpg, .jpeg, .png, .webp,\n"
                       ".tif, .tiff and .bmp pictures; JPEGs put upright from their EXIF orientation),\n"
                       "then runs the subcommand. Messages go to stdout,\n"
                       "errors and warnings to stderr. Exit status: 0 success, 1 a step failed,\n"
                       "2 bad usage.\n\nSubcommands:\n";
    // Each usage already ends in a newline; the added "\n" leaves a blank line between
    // subcommands.
    for (const Subcommand& sub : subcommands())
        text += "\n" + sub.usage;
    return text + "\nOptions of every subcommand:\n" + commonOptionsHelp();
}

}  // namespace tracewell
