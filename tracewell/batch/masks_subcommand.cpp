/*
 * Runs the mask export without a screen. The flags are checked and turned into MaskSettings before
 * the session opens, so a bad colour or transparency stops the run before any image is read. After
 * the imports, the destination folder is created, and the mask command runs through the session
 * with that folder answering its folder dialog.
 */
#include "batch/masks_subcommand.hpp"

#include "batch/batch_session.hpp"
#include "masks/mask_export_command.hpp"
#include "prelabel/training_exports.hpp"

#include <charconv>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// from_chars accepts a leading '-', so "-5" is parsed and then refused by the range check; empty
// text or trailing characters such as "12%" fail the end test.
int32_t integerIn(const std::string& text, int32_t low, int32_t high, const std::string& flag)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(flag + " takes an integer from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + text + "\"");
    return value;
}

// "255,0,128" gives first = 3 and second = 7, so the channels are "255", "0" and "128".
Rgb colourArgument(const std::string& text, const std::string& flag)
{
    const std::size_t first = text.find(',');
    // Without a first comma, second stays npos and the single test below refuses the text.
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos)
        throw UsageError(flag + " takes R,G,B (three integers from 0 to 255), not \"" + text + "\"");
    const auto channel = [&](std::size_t from, std::size_t to) {
        return static_cast<uint8_t>(integerIn(text.substr(from, to - from), 0, 255, flag));
    };
    // A fourth part such as "1,2,3,4" leaves "3,4" as the last channel, which integerIn refuses
    // because parsing stops at the comma.
    return {channel(0, first), channel(first + 1, second), channel(second + 1, text.size())};
}

// The dialog's choices from the flags. Without them, white polygons on black: a binary mask (the
// dialog's black on black paints nothing a reader could tell apart).
MaskSettings settingsFrom(const BatchArguments& arguments)
{
    MaskSettings settings;
    // Only the mask colour is changed here; the background and both transparencies keep
    // MaskSettings' defaults unless a flag is given.
    settings.maskColor = {255, 255, 255};
    if (arguments.has("--mask-color"))
        settings.maskColor = colourArgument(arguments.values("--mask-color")[0], "--mask-color");
    if (arguments.has("--background-color"))
        settings.backgroundColor = colourArgument(arguments.values("--background-color")[0], "--background-color");
    if (arguments.has("--mask-transparency"))
        settings.maskTransparency = integerIn(arguments.values("--mask-transparency")[0], 0, 100, "--mask-transparency");
    if (arguments.has("--background-transparency"))
        settings.backgroundTransparency =
            integerIn(arguments.values("--background-transparency")[0], 0, 100, "--background-transparency");
    return settings;
}

int runMasks(const std::vector<std::string>& args)
{
    return runSubcommand("masks", [&] {
        const BatchArguments arguments =
            parseBatchArguments(args, {{"--to", 1}, {"--mask-color", 1}, {"--background-color", 1},
                                       {"--mask-transparency", 1}, {"--background-transparency", 1}});
        // Checked before the session opens, so a missing destination costs no folder scan.
        if (!arguments.has("--to"))
            throw UsageError("--to DIR is needed: the folder that receives \"masks\"");
        // Parsed before the session, so a malformed value throws before any image is read.
        const MaskSettings settings = settingsFrom(arguments);
        BatchSession session(arguments);
        if (!session.openAndImport())
            return 1;
        // The folder dialog only offers folders that exist.
        const fs::path destination = arguments.values("--to")[0];
        // Any error from create_directories is ignored; an existing folder is fine, and a folder
        // that could not be made leaves the failure to the export step.
        std::error_code ec;
        fs::create_directories(destination, ec);
        // The mask command runs through leavingOutProposals. settings is captured by reference,
        // which holds because runStep returns before this lambda does.
        return exitStatusOf(session.runStep(
            leavingOutProposals([&](Workspace& ws, Ui& ui) { return exportMasks(ws, ui, settings, stencilorProgram()); }),
            PathKind::Folder, destination));
    });
}

}  // namespace

Subcommand masksSubcommand()
{
    return {"masks",
            "  masks <image-folder> --to DIR [--mask-color R,G,B] [--background-color R,G,B]\n"
            "        [--mask-transparency N] [--background-transparency N]\n"
            "        [common options]\n"
            "      Opens the folder, applies the imports in order, then paints every polygon of\n"
            "      every image into a PNG mask (stencilor) and saves the masks as DIR/masks\n"
            "      (DIR is made if missing; refused if DIR/masks exists). Colours are\n"
            "      red,green,blue from 0 to 255 (default 255,255,255 for the mask and 0,0,0\n"
            "      for the background: a binary mask); a transparency is the\n"
            "      percentage of the photo kept (default 0: the pure colour; 100: the photo).\n",
            runMasks};
}

}  // namespace tracewell
