/*
 * Defines the batch augment subcommand. It parses the common options plus --polygons, --keypoints
 * and --to, opens and imports the folder, and makes the destination. It then runs the augmented
 * COCO export of polygons or keypoints, with the destination answering its folder dialog.
 */
#include "batch/augment_subcommand.hpp"

#include "batch/batch_session.hpp"
#include "formats/augmented/augmented_coco_export.hpp"
#include "prelabel/training_exports.hpp"

namespace tracewell {

namespace fs = std::filesystem;

namespace {

int runAugment(const std::vector<std::string>& args)
{
    return runSubcommand("augment", [&] {
        const BatchArguments arguments =
            parseBatchArguments(args, {{"--polygons", 0}, {"--keypoints", 0}, {"--to", 1}});
        const bool polygons = arguments.has("--polygons");
        // Exactly one switch must be present: both given or both missing compare equal and are
        // refused.
        if (polygons == arguments.has("--keypoints"))
            throw UsageError("give one of --polygons and --keypoints");
        const fs::path destination = arguments.values("--to")[0];
        BatchSession session(arguments);
        // The failing step has already printed its message.
        if (!session.openAndImport())
            return 1;
        if (!session.makeTargetFolder(destination))
            return 1;
        const auto exportCommand = leavingOutProposals([polygons](Workspace& ws, Ui& ui) {
            return polygons ? exportCocoPolygonsAugmented(ws, ui) : exportCocoKeypointsAugmented(ws, ui);
        });
        // The status is 0 only when the export is Done; an open, import or folder failure has
        // returned 1 already.
        return exitStatusOf(session.runStep(exportCommand, PathKind::Folder, destination));
    });
}

}  // namespace

Subcommand augmentSubcommand()
{
    return {"augment",
            "  augment <image-folder> [--from FORMAT PATH]... --polygons|--keypoints --to DIR [common options]\n"
            "      Opens the folder, applies the imports in order, then writes every image in eight\n"
            "      orientations (rotations and flips) with a COCO document of its polygons\n"
            "      (--polygons) or keypoints (--keypoints) into DIR/masks_and_images. DIR is made\n"
            "      when missing; a masks_and_images already there is refused.\n",
            runAugment};
}

}  // namespace tracewell
