/*
 * Snaps polygon edges onto image edges, then writes an export. After the imports, snapAllPolygons
 * changes the session's polygons in place with the tolerance from --epsilon, and the chosen export
 * writes the result to the --to path. Usage errors are raised before the session opens the folder.
 */
#include "batch/snap_subcommand.hpp"

#include "batch/batch_session.hpp"
#include "formats/common/text_numbers.hpp"
#include "outline/edge_path.hpp"
#include "outline/snap_commands.hpp"

namespace tracewell {

namespace {

// --epsilon, the simplification's tolerance: a number of pixels from 0 to 100.
double epsilonOf(const BatchArguments& arguments)
{
    // Without the flag the tolerance is defaultOutlineEpsilon.
    if (!arguments.has("--epsilon"))
        return defaultOutlineEpsilon;
    const std::string& given = arguments.values("--epsilon")[0];
    const auto epsilon = decimalNumber(given);
    // 0 and 100 are both accepted, and the negated test also refuses NaN.
    if (!epsilon || !(*epsilon >= 0 && *epsilon <= 100))
        throw UsageError("--epsilon takes a number of pixels from 0 to 100, not \"" + given + "\"");
    return *epsilon;
}

int runSnap(const std::vector<std::string>& args)
{
    return runSubcommand("snap", [&] {
        // --to takes two values, the format and its path; --epsilon takes one.
        const BatchArguments arguments = parseBatchArguments(args, {{"--to", 2}, {"--epsilon", 1}});
        if (!arguments.has("--to"))
            throw UsageError("--to FORMAT PATH is needed: where the snapped polygons go");
        // Resolved before the session opens, so no folder is scanned for a run that cannot export.
        const Format& to = exportFormat(arguments.values("--to")[0]);
        const double epsilon = epsilonOf(arguments);
        BatchSession session(arguments);
        if (!session.openAndImport())
            return 1;
        EditingContext context{session.ws, session.ui, nullptr};
        // Runs before the export; the exit status comes from the folder step and the export alone.
        snapAllPolygons(context, epsilon);
        const std::filesystem::path target = arguments.values("--to")[1];
        // A folder-kind export gets its target folder made first; if that fails, the exit status
        // is 1.
        if (to.pathKind == PathKind::Folder && !session.makeTargetFolder(target))
            return 1;
        return exitStatusOf(session.runStep(to.exporter->run, to.pathKind, target));
    });
}

}  // namespace

Subcommand snapSubcommand()
{
    return {"snap",
            "  snap <image-folder> [--from FORMAT PATH]... --to FORMAT PATH [--epsilon PIXELS]\n"
            "          [common options]\n"
            "      Opens the folder, applies the imports, then moves the edges of every polygon onto\n"
            "      the picture's edges between their two vertices (the vertices stay), simplified to\n"
            "      within PIXELS (default 1), and writes the export. An edge moves only where the path\n"
            "      stays close to it (closer for small polygons) and runs on clearly stronger edges:\n"
            "      polygons that already follow the edges come back unchanged. One line per image and\n"
            "      a report of what changed; a picture that cannot be read leaves its polygons as they\n"
            "      were.\n",
            runSnap};
}

}  // namespace tracewell
