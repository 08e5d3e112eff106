/*
 * Copies a chosen subset of the folder's images into a new folder. Each selection flag is paired
 * with its export command in one table; the table gives the option list for parsing and the check
 * that exactly one selection is given. After the imports, the target folder is made, and the
 * chosen command runs with it answering the folder dialog.
 */
#include "batch/subset_subcommand.hpp"

#include "batch/batch_session.hpp"
#include "formats/subsets/image_subsets.hpp"

#include <algorithm>
#include <array>

namespace tracewell {

namespace {

// Pairs a selection flag with the command that writes the matching images.
struct Choice {
    const char* flag;
    Outcome (*command)(const Workspace&, Ui&);
};

// One table serves the option list, the one-choice check and the lookup of the command.
const std::array choices{
    Choice{"--with-polygons", exportImagesWithPolygons},
    Choice{"--without-polygons", exportImagesWithoutPolygons},
    Choice{"--without-points", exportImagesWithoutPoints},
};

int runSubset(const std::vector<std::string>& args)
{
    return runSubcommand("subset", [&] {
        // --to takes one value, the DIR; each selection flag takes none.
        std::vector<OptionSpec> options{{"--to", 1}};
        for (const Choice& choice : choices)
            options.push_back({choice.flag, 0});
        const BatchArguments arguments = parseBatchArguments(args, options);
        const auto given = [&](const Choice& choice) { return arguments.has(choice.flag); };
        // Zero flags, or two such as --with-polygons --without-points, throw a UsageError.
        if (std::count_if(choices.begin(), choices.end(), given) != 1)
            throw UsageError("give one of --with-polygons, --without-polygons, --without-points");
        if (!arguments.has("--to"))
            throw UsageError("--to DIR is missing");
        // Dereferencing is sound here: the count above proved exactly one flag was given.
        const Choice& choice = *std::find_if(choices.begin(), choices.end(), given);

        BatchSession session(arguments);
        if (!session.openAndImport())
            return 1;
        // The folder is made before the command runs, so the command's folder dialog can be
        // answered with it.
        if (!session.makeTargetFolder(arguments.values("--to")[0]))
            return 1;
        // The same DIR answers the command's folder dialog; the outcome becomes the exit status.
        return exitStatusOf(session.runStep(choice.command, PathKind::Folder, arguments.values("--to")[0]));
    });
}

}  // namespace

Subcommand subsetSubcommand()
{
    return {"subset",
            "  subset <image-folder> [--from FORMAT PATH]... --with-polygons|--without-polygons|--without-points\n"
            "         --to DIR [common options]\n"
            "      Opens the folder, applies the imports in order, then copies the images with polygons,\n"
            "      without polygons or without points into a new folder DIR/images (DIR is made\n"
            "      when missing).\n",
            runSubset};
}

}  // namespace tracewell
