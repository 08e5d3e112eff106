#pragma once
// What a subcommand works on: the workspace of the image folder and the console Ui, set up from the
// common arguments. A subcommand reads like this:
//
//   int runThing(const std::vector<std::string>& args)
//   {
//       return runSubcommand("thing", [&] {
//           const BatchArguments arguments = parseBatchArguments(args, {{"--to", 1}});
//           ... check the own options, throwing UsageError ...
//           BatchSession session(arguments);
//           if (!session.openAndImport())
//               return 1;
//           return exitStatusOf(session.runStep(command, PathKind::Folder, destination));
//       });
//   }

#include "batch/batch_arguments.hpp"
#include "batch/batch_ui.hpp"
#include "batch/batch_formats.hpp"
#include "model/workspace.hpp"

#include <functional>

namespace tracewell {

struct BatchSession {
    explicit BatchSession(const BatchArguments& arguments);

    // Opens the image folder as the open-folder command does, then applies each --from import in
    // order. False at the first step that failed (its message is printed); later steps do not run.
    // A folder holding no image fails, naming what it holds instead.
    bool openAndImport();

    // Makes the folder a --to DIR names when it is missing, as a folder dialog offers only folders
    // that exist. False, with the message printed, when it cannot be made.
    bool makeTargetFolder(const std::filesystem::path& folder);

    // Runs a command of the core with `path` answering its file or folder dialog. An import that
    // added nothing of what it read is Failed here: nobody is there to read its report.
    Outcome runStep(const UiCommand& command, PathKind pathKind, const std::filesystem::path& path);

    const BatchArguments& arguments;
    Workspace ws;
    BatchUi ui;
};

// 0 for a step that did its work, 1 for one that failed or refused (its message is printed).
int exitStatusOf(Outcome outcome);

// Runs a subcommand's body; a UsageError becomes its message, a hint to --help and status 2.
int runSubcommand(const std::string& name, const std::function<int()>& body);

}  // namespace tracewell
