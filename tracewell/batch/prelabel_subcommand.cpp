/*
 * Runs a model over the folder's images and exports what it proposes. The flags are checked and
 * gathered into a PrelabelRequest before the session opens. After the imports, prelabelFolder adds
 * the proposals to the session's workspace, and the chosen export then writes them to the --to
 * path. A failure in either step gives exit status 1.
 */
#include "batch/prelabel_subcommand.hpp"

#include "batch/batch_session.hpp"
#include "formats/common/text_numbers.hpp"
#include "prelabel/prelabel_command.hpp"

#include <charconv>

namespace tracewell {

namespace {

// --confidence and --iou: a number from 0 to 1.
float fractionOf(const BatchArguments& arguments, const std::string& flag, float fallback)
{
    // An absent flag returns `fallback` unchanged, so the caller's default survives.
    if (!arguments.has(flag))
        return fallback;
    const std::string& given = arguments.values(flag)[0];
    const auto value = decimalNumber(given);
    // The negated range test also rejects NaN.
    if (!value || !(*value >= 0 && *value <= 1))
        throw UsageError(flag + " takes a number from 0 to 1, not \"" + given + "\"");
    return static_cast<float>(*value);
}

// --shard K/N: the K-th of N shares, K from 0 to N - 1.
Shard shardOf(const BatchArguments& arguments)
{
    // Without --shard the request keeps a default Shard.
    if (!arguments.has("--shard"))
        return {};
    const std::string& given = arguments.values("--shard")[0];
    const std::size_t slash = given.find('/');
    Shard shard;
    // Needs non-empty text fully read as an int. from_chars accepts '-', so "-1/3" is parsed and
    // then refused by the index test.
    const auto whole = [](std::string_view text, int& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return !text.empty() && error == std::errc() && end == text.data() + text.size();
    };
    // "2/5" gives slash = 1, index 2 and count 5 and is kept; "5/5" fails index < count, "1/0"
    // fails count ≥ 1, and "/3" fails on its empty index.
    if (slash == std::string::npos || !whole(std::string_view(given).substr(0, slash), shard.index) ||
        !whole(std::string_view(given).substr(slash + 1), shard.count) || shard.count < 1 || shard.index < 0 ||
        shard.index >= shard.count)
        throw UsageError("--shard takes K/N, two whole numbers with K from 0 to N - 1, not \"" + given + "\"");
    return shard;
}

int runPrelabel(const std::vector<std::string>& args)
{
    return runSubcommand("prelabel", [&] {
        const BatchArguments arguments = parseBatchArguments(
            args, {{"--to", 2}, {"--model", 1}, {"--classes", 1}, {"--confidence", 1}, {"--iou", 1},
                   {"--only-empty", 0}, {"--shard", 1}});
        // Both required flags are checked before anything is opened.
        if (!arguments.has("--model"))
            throw UsageError("--model FILE is needed: the ONNX model that proposes the shapes");
        if (!arguments.has("--to"))
            throw UsageError("--to FORMAT PATH is needed: where the proposals go");
        // Resolved before the model runs, so a format name that cannot be resolved ends the run
        // before any inference.
        const Format& to = exportFormat(arguments.values("--to")[0]);
        PrelabelRequest request;
        request.model = arguments.values("--model")[0];
        if (arguments.has("--classes"))
            request.classesFile = arguments.values("--classes")[0];
        // Each threshold passes its current value as the fallback, so an absent flag keeps the
        // request's default.
        request.thresholds.confidence = fractionOf(arguments, "--confidence", request.thresholds.confidence);
        request.thresholds.iou = fractionOf(arguments, "--iou", request.thresholds.iou);
        // A flag that takes no value: only its presence counts.
        request.onlyEmpty = arguments.has("--only-empty");
        request.shard = shardOf(arguments);
        BatchSession session(arguments);
        if (!session.openAndImport())
            return 1;
        EditingContext context{session.ws, session.ui, nullptr};
        // Only Failed stops the run; any other outcome goes on to the export.
        if (prelabelFolder(context, request) == Outcome::Failed)
            return 1;
        // The second --to value is the path; the first named the format.
        const std::filesystem::path target = arguments.values("--to")[1];
        if (to.pathKind == PathKind::Folder && !session.makeTargetFolder(target))
            return 1;
        return exitStatusOf(session.runStep(to.exporter->run, to.pathKind, target));
    });
}

}  // namespace

Subcommand prelabelSubcommand()
{
    return {"prelabel",
            "  prelabel <image-folder> [--from FORMAT PATH]... --model MODEL.onnx [--classes FILE]\n"
            "          [--confidence C] [--iou I] [--only-empty] [--shard K/N] --to FORMAT PATH\n"
            "          [common options]\n"
            "      Opens the folder, applies the imports, then runs the YOLO model MODEL (an ONNX file\n"
            "      you have; nothing is downloaded) over the images and adds what it finds as\n"
            "      proposals to review: boxes as rectangles, a segmentation model's masks as\n"
            "      polygons, each with the model's confidence. Class names come from the model's\n"
            "      metadata, else from FILE (one name a line, or a YAML list or \"names\"). Candidates\n"
            "      below confidence C (default 0.25) are dropped, and of two boxes of a class\n"
            "      overlapping with an IoU above I (default 0.45) the less confident. --only-empty\n"
            "      takes only the images holding no shape; --shard K/N every N-th image from the\n"
            "      K-th (K from 0), for N jobs whose VIA files `convert` merges. The VIA export keeps\n"
            "      the proposals as such; the training exports leave them out until accepted.\n",
            runPrelabel};
}

}  // namespace tracewell
