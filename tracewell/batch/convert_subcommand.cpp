#include "batch/convert_subcommand.hpp"

#include "batch/batch_session.hpp"
#include "batch/batch_formats.hpp"

namespace tracewell {

namespace {

int runConvert(const std::vector<std::string>& args)
{
    return runSubcommand("convert", [&] {
        const BatchArguments arguments = parseBatchArguments(args, {{"--to", 2}});
        const Format* to = arguments.has("--to") ? &exportFormat(arguments.values("--to")[0]) : nullptr;
        BatchSession session(arguments);
        if (!session.openAndImport())
            return 1;
        if (!to)
            return 0;
        const std::filesystem::path target = arguments.values("--to")[1];
        if (to->pathKind == PathKind::Folder && !session.makeTargetFolder(target))
            return 1;
        return exitStatusOf(session.runStep(to->exporter->run, to->pathKind, target));
    });
}

}  // namespace

Subcommand convertSubcommand()
{
    return {"convert",
            "  convert <image-folder> [--from FORMAT PATH]... [--to FORMAT PATH] [common options]\n"
            "      Opens the folder, applies the imports in order, then writes the export (a DIR is\n"
            "      made when missing).\n"
            "      Export formats (--to):\n" +
                exportFormatsHelp(),
            runConvert};
}

}  // namespace tracewell
