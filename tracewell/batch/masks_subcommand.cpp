#include "batch/masks_subcommand.hpp"

#include "batch/batch_ui.hpp"
#include "masks/mask_export_command.hpp"
#include "shell/app_folder.hpp"
#include "shell/open_folder_command.hpp"
#include "shell/workspace.hpp"

#include <charconv>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int32_t integerIn(const std::string& text, int32_t low, int32_t high, const std::string& flag)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(flag + " takes an integer from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + text + "\"");
    return value;
}

Rgb colourArgument(const std::string& text, const std::string& flag)
{
    const std::size_t first = text.find(',');
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos)
        throw UsageError(flag + " takes R,G,B (three integers from 0 to 255), not \"" + text + "\"");
    const auto channel = [&](std::size_t from, std::size_t to) {
        return static_cast<uint8_t>(integerIn(text.substr(from, to - from), 0, 255, flag));
    };
    return {channel(0, first), channel(first + 1, second), channel(second + 1, text.size())};
}

struct MasksArguments {
    fs::path imageFolder;
    fs::path destination;
    fs::path jobFolder;
    MaskSettings settings;
};

MasksArguments parse(const std::vector<std::string>& args)
{
    MasksArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            if (!parsed.imageFolder.empty())
                throw UsageError("one image folder only, not also \"" + arg + "\"");
            parsed.imageFolder = arg;
            continue;
        }
        if (i + 1 >= args.size())
            throw UsageError(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--to")
            parsed.destination = value;
        else if (arg == "--job-folder")
            parsed.jobFolder = value;
        else if (arg == "--mask-color")
            parsed.settings.maskColor = colourArgument(value, arg);
        else if (arg == "--background-color")
            parsed.settings.backgroundColor = colourArgument(value, arg);
        else if (arg == "--mask-transparency")
            parsed.settings.maskTransparency = integerIn(value, 0, 100, arg);
        else if (arg == "--background-transparency")
            parsed.settings.backgroundTransparency = integerIn(value, 0, 100, arg);
        else
            throw UsageError("unknown option " + arg);
    }
    if (parsed.imageFolder.empty())
        throw UsageError("no image folder");
    if (parsed.destination.empty())
        throw UsageError("--to DIR is needed: the folder that receives \"masks\"");
    return parsed;
}

int runMasks(const std::vector<std::string>& args)
{
    MasksArguments arguments;
    try {
        arguments = parse(args);
    } catch (const UsageError& e) {
        std::cerr << "tracewell-batch masks: " << e.what() << "\n(see tracewell-batch --help)" << std::endl;
        return 2;
    }
    Workspace ws;
    ws.langue = 1;
    ws.direxe = arguments.jobFolder.empty() ? findDirexe() : arguments.jobFolder;
    BatchUi ui;
    if (!loadImageFolder(ws, ui, arguments.imageFolder))
        return 1;
    std::error_code ec;
    fs::create_directories(arguments.destination, ec);
    ui.answerFolderDialog(arguments.destination);
    return exportMasks(ws, ui, arguments.settings, stencilorBesideExecutable()) ? 0 : 1;
}

}  // namespace

Subcommand masksSubcommand()
{
    return {"masks",
            "  masks <image-folder> --to DIR [--mask-color R,G,B] [--background-color R,G,B]\n"
            "        [--mask-transparency N] [--background-transparency N] [--job-folder DIR]\n"
            "      Paints every polygon of every image into a PNG mask (stencilor) and saves the\n"
            "      masks as DIR/masks (made if DIR is missing; refused if DIR/masks exists).\n"
            "      Colours are red,green,blue from 0 to 255 (default 0,0,0); a transparency is a\n"
            "      percentage of the photo kept (0: the pure colour, the default; 100: the photo).\n"
            "      The job is prepared in --job-folder (default: the program's folder, or\n"
            "      ~/.local/share/tracewell when that is read-only); give each run running at\n"
            "      the same time its own.\n",
            runMasks};
}
