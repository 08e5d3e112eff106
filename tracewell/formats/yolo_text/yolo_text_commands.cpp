#include "formats/yolo_text/yolo_text_commands.hpp"

#include "formats/common/companion_names.hpp"
#include "formats/common/folder_files.hpp"
#include "formats/common/staged_folder.hpp"
#include "formats/common/text_encoding.hpp"
#include "formats/yolo_text/yolo_dataset_names.hpp"
#include "formats/yolo_text/yolo_text_layout.hpp"
#include "io/file_io.hpp"
#include "io/image_folder.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/default_class.hpp"
#include "model/workspace.hpp"

#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// Files written by other tools may carry a byte-order mark, be UTF-16 or Windows-1252.
std::vector<std::string> readTextLines(const fs::path& file)
{
    return splitLines(decodeFileText(readFileText(file)));
}

// "classes.txt" when the folder has one, else the `names:` of the dataset description, else none
// (the lines' classes are then named after their index).
std::vector<std::string> namesGiven(const fs::path& folder, int32_t langue, ImportReport& report)
{
    if (const fs::path classesFile = folder / classesFileName; isFile(classesFile))
        return classNamesOf(readTextLines(classesFile));
    auto described = datasetNamesFor(folder);
    if (!described)
        return {};
    report.note(tr(Text::ClassNamesFrom, langue) + " \"" + described->file.string() + "\"");
    return std::move(described->names);
}

// The names given, an empty one (a blank line of "classes.txt") being the default class.
std::vector<std::string> classNamesFor(const fs::path& folder, int32_t langue, ImportReport& report)
{
    std::vector<std::string> names = namesGiven(folder, langue, report);
    for (std::string& name : names)
        name = classOrDefault(std::move(name));
    return names;
}

// The text files of the folder named after no image; an empty one holds no shape and is not counted.
void countFilesOfNoImage(const fs::path& folder, const std::set<std::string>& read, ImportReport& report)
{
    for (const std::string& name : filesWithExtension(folder, ".txt", read)) {
        std::error_code ec;
        if (fs::file_size(folder / name, ec) > 0 && !ec)
            report.leaveOutFile(name);
    }
}

// The file image `image` reads: its own name, else, for a folder written by jpg2txt's rule, the
// name that rule gave, unless that is the file of another image.
std::optional<std::string> textFileToRead(const fs::path& folder, const std::vector<std::string>& images,
                                          std::size_t image, const std::set<std::string>& ownNames)
{
    const std::string own = textFileNameOf(images[image]);
    if (isFile(folder / own))
        return own;
    const auto former = formerTextFileNameOf(images[image]);
    if (former && !ownNames.contains(*former) && isFile(folder / *former))
        return former;
    return std::nullopt;  // an image without a text file has no shape
}

}  // namespace

Outcome exportYoloTextFolder(const Workspace& ws, Ui& ui, const std::string& folderName,
                             std::vector<std::string> classes, const ImageLinesMaker& linesOf)
{
    const auto chosen = ui.pickFolder({});
    if (chosen) {
        const fs::path target = *chosen / folderName;
        if (entryExists(target)) {
            ui.error(folderExistsMessage(folderName, ws.langue));
            return Outcome::Failed;
        }
        if (const auto refusal = sharedCompanionRefusal(ws.images, textFileNameOf, ws.langue)) {
            ui.error(*refusal);
            return Outcome::Failed;
        }
        try {
            // Every line is made before anything is written: an unreadable image writes nothing.
            std::vector<std::pair<std::string, std::string>> files;
            files.reserve(ws.images.size());
            for (std::size_t i = 0; i < ws.images.size(); ++i) {
                ImageSizeOnce size(ws.directory / ws.images[i]);
                files.emplace_back(textFileNameOf(ws.images[i]), joinLinesCrLf(linesOf(i, size, classes)));
            }
            StagedFolder folder(target);
            folder.writeFile(classesFileName, classesFileText(classes));
            for (const auto& [name, text] : files)
                folder.writeFile(name, text);
            folder.commit();
        } catch (const std::exception& e) {
            ui.error(tr(Text::ErrorDuringExport, ws.langue) + "\r" + e.what());
            return Outcome::Failed;
        }
    }
    ui.message(tr(Text::Finished, ws.langue));
    return chosen ? Outcome::Done : Outcome::Cancelled;
}

YoloTextFolderRead readYoloTextFolder(const fs::path& folder, const Workspace& ws, ShapeKind kind,
                                      const LineReader& readLine)
{
    YoloTextFolderRead read;
    read.classes = classNamesFor(folder, ws.langue, read.report);
    read.files.resize(ws.images.size());
    read.lines.resize(ws.images.size());
    read.skipped.resize(ws.images.size());
    std::set<std::string> ownNames;
    for (const std::string& image : ws.images)
        ownNames.insert(textFileNameOf(image));
    std::set<std::string> seen{classesFileName};
    seen.insert(ownNames.begin(), ownNames.end());
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        read.files[i] = textFileToRead(folder, ws.images, i, ownNames);
        if (!read.files[i])
            continue;
        const std::string& fileName = *read.files[i];
        seen.insert(fileName);
        ImageSizeOnce size(ws.directory / ws.images[i]);
        for (const std::string& line : readTextLines(folder / fileName)) {
            try {
                readLine(i, lineFields(line), size, read.classes);
                read.lines[i].push_back(line);
                read.report.add(kind);
            } catch (const LineError& e) {
                read.lineErrors.push_back(lineErrorReport(line, fileName, e.what()));
                read.report.leaveOut(LeftOut::LineError);
                read.skipped[i] = true;
            }
        }
    }
    countFilesOfNoImage(folder, seen, read.report);
    return read;
}

Outcome importYoloTextFolder(Workspace& ws, Ui& ui, ShapeKind kind, const LineReader& readLine,
                             const std::function<void(std::vector<std::string> classes)>& commit)
{
    if (ws.images.empty()) {
        ui.error(tr(Text::NoImageOpened, ws.langue));
        return Outcome::Cancelled;
    }
    const auto chosen = ui.pickFolder(readFirstLine(dirImagesFile).value_or(std::string()));
    if (!chosen)
        return Outcome::Cancelled;

    YoloTextFolderRead read;
    try {
        read = readYoloTextFolder(*chosen, ws, kind, readLine);
    } catch (const std::exception& e) {
        ui.error(tr(Text::ErrorDuringImport, ws.langue) + e.what());
        return Outcome::Failed;
    }

    // A folder of which nothing came in replaces nothing: the failure is said, the shapes stay.
    if (read.report.addedNothing()) {
        if (!read.lineErrors.empty())
            ui.showWarnings(read.lineErrors);
        ui.importReport(read.report.text(ws.langue));
        return Outcome::Failed;
    }
    commit(std::move(read.classes));
    // The replaced lists may be shorter than what the selection pointed into.
    ws.unselect();
    ui.repaint();
    if (!read.lineErrors.empty())
        ui.showWarnings(read.lineErrors);
    ui.importReport(read.report.text(ws.langue));
    return Outcome::Done;
}

}  // namespace tracewell
