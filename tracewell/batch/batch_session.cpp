#include "batch/batch_session.hpp"

#include "batch/folder_content.hpp"
#include "io/app_folder.hpp"
#include "foundations/texts.hpp"
#include "app/open_folder_command.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace tracewell {

BatchSession::BatchSession(const BatchArguments& arguments) : arguments(arguments)
{
    ws.langue = arguments.langue;
    ws.largestPicturePixels = arguments.largestPicturePixels;
    ws.direxe = arguments.jobFolder.empty() ? findDirexe() : arguments.jobFolder;
    // A job folder named on the command line is made as findDirexe() makes its own; a failure
    // surfaces at the job's first write, with the job's own message.
    std::error_code ignored;
    std::filesystem::create_directories(ws.direxe, ignored);
    ui.answerClassDialog(arguments.defaultPointClass, arguments.defaultPolygonClass);
}

bool BatchSession::openAndImport()
{
    if (loadImageFolder(ws, ui, arguments.imageFolder) != Outcome::Done)
        return false;
    if (ws.images.empty()) {
        ui.error(noImageMessage(arguments.imageFolder, ws.langue));
        return false;
    }
    for (const ImportStep& step : arguments.imports) {
        const Format& format = importFormat(step.format);
        if (runStep(format.importer->run, format.pathKind, step.path) != Outcome::Done)
            return false;
    }
    return true;
}

bool BatchSession::makeTargetFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        ui.error(folderTaskMessage(Text::CannotCreateFolder, folder.string(), ws.langue));
        return false;
    }
    return true;
}

Outcome BatchSession::runStep(const UiCommand& command, PathKind pathKind, const std::filesystem::path& path)
{
    if (pathKind == PathKind::File)
        ui.answerFileDialog(path);
    else
        ui.answerFolderDialog(path);
    const Outcome outcome = command(ws, ui);
    // An answer the command did not ask for must not reach the next step's dialog.
    ui.forgetDialogAnswers();
    return ui.takeImportAddedNothing() ? Outcome::Failed : outcome;
}

// Every dialog of a step is answered, so a step that is not done was refused with a message.
int exitStatusOf(Outcome outcome)
{
    return outcome == Outcome::Done ? 0 : 1;
}

int runSubcommand(const std::string& name, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const UsageError& e) {
        std::cerr << "tracewell-batch " << name << ": " << e.what() << "\n"
                  << "Run \"tracewell-batch --help\" for the usage.\n";
        return 2;
    }
}

}  // namespace tracewell
