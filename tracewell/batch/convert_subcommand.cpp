/*
 * Parses the convert flags, opens the image folder through a BatchSession, applies the --from
 * imports, then runs at most one export. The dataset split is parsed from --val-fraction and
 * --seed and handed to the session's ui before any import, so a bad value throws UsageError before
 * the folder is opened. Without --to the subcommand stops after the imports.
 */
#include "batch/convert_subcommand.hpp"

#include "batch/batch_session.hpp"
#include "batch/batch_formats.hpp"
#include "formats/common/text_numbers.hpp"

#include <charconv>

namespace tracewell {

namespace {

// --val-fraction, a number from 0 to 1, and --seed, a whole number from 0, for the dataset exports.
DatasetSplit datasetSplitOf(const BatchArguments& arguments)
{
    // Starts from DatasetSplit's own defaults; each flag only overrides its field when given.
    DatasetSplit split;
    if (arguments.has("--val-fraction")) {
        const std::string& given = arguments.values("--val-fraction")[0];
        const auto fraction = decimalNumber(given);
        // The negated range test also rejects a NaN, since every comparison with NaN is false.
        if (!fraction || !(*fraction >= 0 && *fraction <= 1))
            throw UsageError("--val-fraction takes a number from 0 to 1, not \"" + given + "\"");
        split.valFraction = *fraction;
    }
    if (arguments.has("--seed")) {
        const std::string& given = arguments.values("--seed")[0];
        uint64_t seed = 0;
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), seed);
        // from_chars into an unsigned type rejects a leading '-', and "12x" stops at 'x', so end
        // falls short of the text's end and the value is refused.
        if (given.empty() || error != std::errc() || end != given.data() + given.size())
            throw UsageError("--seed takes a whole number from 0, not \"" + given + "\"");
        split.seed = seed;
    }
    return split;
}

int runConvert(const std::vector<std::string>& args)
{
    return runSubcommand("convert", [&] {
        const BatchArguments arguments =
            parseBatchArguments(args, {{"--to", 2}, {"--val-fraction", 1}, {"--seed", 1}});
        // Null when --to is absent; the format name is resolved before the session opens.
        const Format* to = arguments.has("--to") ? &exportFormat(arguments.values("--to")[0]) : nullptr;
        const DatasetSplit split = datasetSplitOf(arguments);
        BatchSession session(arguments);
        session.ui.answerDatasetSplit(split);
        if (!session.openAndImport())
            return 1;
        // Only imports were asked for, and they succeeded.
        if (!to)
            return 0;
        // --to takes two values: [0] is the format name, [1] the path that answers the export's
        // dialog.
        const std::filesystem::path target = arguments.values("--to")[1];
        if (to->pathKind == PathKind::Folder && !session.makeTargetFolder(target))
            return 1;
        // The folder, when the format needs one, already exists here; the export's outcome becomes
        // the exit status.
        return exitStatusOf(session.runStep(to->exporter->run, to->pathKind, target));
    });
}

}  // namespace

Subcommand convertSubcommand()
{
    return {"convert",
            "  convert <image-folder> [--from FORMAT PATH]... [--to FORMAT PATH]\n"
            "          [--val-fraction F] [--seed N] [common options]\n"
            "      Opens the folder, applies the imports in order, then writes the export (a DIR is\n"
            "      made when missing). The dataset exports put a share F of the images (default\n"
            "      0.2) in val, the rest in train, picked from their names and the seed N\n"
            "      (default 0): the same images and seed always give the same split.\n"
            "      Export formats (--to):\n" +
                exportFormatsHelp(),
            runConvert};
}

}  // namespace tracewell
