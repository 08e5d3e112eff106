/*
 * Opens a folder of images into the workspace, from a folder dialog or from a given path. Each
 * load resets the workspace, lists the folder, checks images from the first until one passes, and
 * gives each kept image an empty polygon, point and rectangle list, with the first selected.
 * loadImageFolder checks the rest at once and reports every file left out; the CheckingBehind
 * variant hands the unchecked remainder to a FolderCheck and reports at once only when it creates
 * none.
 */
#include "app/open_folder_command.hpp"

#include "foundations/texts.hpp"
#include "io/file_io.hpp"
#include "io/image_folder.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <optional>
#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// Clears the in-progress polygon and rectangle and the image list, and sets the index to -1, so
// nothing from the previous folder stays current while the new one is listed.
void resetForNewFolder(Workspace& ws, const fs::path& folder)
{
    libereImagesContent(ws);
    ws.rectangle_.topleft = {-1, -1};
    ws.polygone.points.clear();
    ws.directory = folder;
    ws.images.clear();
    ws.indexImage = -1;
}

// The folder's images with the first of them checked (the files before the first that passes
// are left out), and the lines of the files left out; nothing after a message.
struct Listed {
    std::vector<std::string> names;
    std::vector<std::string> leftOut;
};

std::optional<Listed> listWithFirstChecked(const Workspace& ws, Ui& ui)
{
    FolderListing listing;
    try {
        // A folder that cannot be read is shown as its path and the system message separated by
        // "\r", and the load ends as Failed.
        listing = scanImageFolder(ws.directory);
    } catch (const fs::filesystem_error& e) {
        ui.error(ws.directory.string() + "\r" + e.code().message());
        return std::nullopt;
    }
    Listed listed;
    for (const SkippedFile& file : listing.skipped)
        listed.leftOut.push_back(skippedLine(file.name, file.reason));
    std::size_t first = 0;
    // Stops at the first image that passes; each one failing before it is dropped and its message
    // follows the skipped-file lines. Example: a fails, b passes, so names become {b, c} and a's
    // message is left out. If none pass, the list ends empty.
    for (; first < listing.names.size(); ++first) {
        const auto failure = checkListedImage(ws.directory, listing.names, first, ws.largestPicturePixels);
        if (!failure)
            break;
        listed.leftOut.push_back(failure->message);
    }
    listed.names.assign(listing.names.begin() + static_cast<std::ptrdiff_t>(first), listing.names.end());
    return listed;
}

// One empty entry per image; the first becomes current.
void takeImages(Workspace& ws, std::vector<std::string> names)
{
    // The three shape lists are sized to match the names one for one; selectImage runs only when
    // there is an image, otherwise indexImage stays at -1.
    ws.images = std::move(names);
    const std::size_t n = ws.images.size();
    ws.imagesContent.assign(n, {});
    ws.pointsImages.assign(n, {});
    ws.rectangles.assign(n, {});
    if (n > 0)
        selectImage(ws, 0);
}

// Shown once the images are listed, so the user knows why no file changes.
void noteReadOnlyFolder(const Workspace& ws, Ui& ui)
{
    if (!ws.images.empty() && isReadOnlyFolder(ws.directory))
        ui.message(tr(Text::FolderReadOnly, ws.langue));
}

std::optional<fs::path> chooseFolder(Workspace& ws, Ui& ui)
{
    // The last polygon class is forgotten even when the dialog is then cancelled.
    ws.derniere_classe_polygone.clear();
    const auto chosen = ui.pickFolder(readFirstLine(dirImagesFile).value_or(std::string()));
    if (!chosen)
        return std::nullopt;
    resetForNewFolder(ws, *chosen);
    try {
        // The chosen path becomes the dialog's preset for next time, written only after the
        // workspace is reset.
        writeFileAtomically(dirImagesFile, joinLinesCrLf({chosen->string()}));
    } catch (const std::exception& e) {
        // Only the dialog's preset is lost; the folder itself still opens.
        ui.error(e.what());
    }
    return chosen;
}

}  // namespace

Outcome loadImageFolderCheckingBehind(Workspace& ws, Ui& ui, const fs::path& folder, std::unique_ptr<FolderCheck>& rest)
{
    // Any check still running for an earlier folder is dropped before the workspace is reset.
    rest.reset();
    resetForNewFolder(ws, folder);
    auto listed = listWithFirstChecked(ws, ui);
    if (!listed)
        return Outcome::Failed;
    // Index 0 is already checked, so the background check starts at 1 and takes the left-out lines
    // with it; with one image or none there is nothing left to check.
    if (listed->names.size() > 1)
        rest = std::make_unique<FolderCheck>(ws.directory, listed->names, 1, ws.largestPicturePixels,
                                             std::move(listed->leftOut));
    takeImages(ws, std::move(listed->names));
    if (!ws.images.empty())
        ui.repaint();
    noteReadOnlyFolder(ws, ui);
    // When a FolderCheck exists it owns the left-out lines, so they are reported here only when
    // none was created.
    if (!rest)
        reportLeftOut(ui, listed->leftOut, ws.langue);
    return Outcome::Done;
}

Outcome loadImageFolder(Workspace& ws, Ui& ui, const fs::path& folder)
{
    resetForNewFolder(ws, folder);
    auto listed = listWithFirstChecked(ws, ui);
    if (!listed)
        return Outcome::Failed;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < listed->names.size(); ++i) {
        // The first name already passed in listWithFirstChecked, so only the others are checked
        // here.
        if (const auto failure = i == 0 ? std::nullopt : checkListedImage(ws.directory, listed->names, i, ws.largestPicturePixels))
            listed->leftOut.push_back(failure->message);
        else
            kept.push_back(listed->names[i]);
    }
    takeImages(ws, std::move(kept));
    if (!ws.images.empty())
        ui.repaint();
    noteReadOnlyFolder(ws, ui);
    reportLeftOut(ui, listed->leftOut, ws.langue);
    // An empty folder still counts as Done.
    return Outcome::Done;
}

Outcome openImageFolderCheckingBehind(Workspace& ws, Ui& ui, std::unique_ptr<FolderCheck>& rest)
{
    const auto chosen = chooseFolder(ws, ui);
    if (!chosen)
        return Outcome::Cancelled;
    return loadImageFolderCheckingBehind(ws, ui, *chosen, rest);
}

Outcome openImageFolder(Workspace& ws, Ui& ui)
{
    const auto chosen = chooseFolder(ws, ui);
    if (!chosen)
        return Outcome::Cancelled;
    return loadImageFolder(ws, ui, *chosen);
}

// The four parallel lists lose the same entry; the current index moves down when it was after the
// removed image, so it still names the same picture, and an equal index is left as it is.
void dropListedImage(Workspace& ws, std::size_t index)
{
    const auto at = static_cast<std::ptrdiff_t>(index);
    ws.images.erase(ws.images.begin() + at);
    ws.imagesContent.erase(ws.imagesContent.begin() + at);
    ws.pointsImages.erase(ws.pointsImages.begin() + at);
    ws.rectangles.erase(ws.rectangles.begin() + at);
    if (ws.indexImage > static_cast<int>(index))
        --ws.indexImage;
}

void reportLeftOut(Ui& ui, const std::vector<std::string>& lines, int32_t langue)
{
    if (lines.empty())
        return;
    // A few fit one box; a long list goes to the warnings dialog, whose lines can be copied.
    constexpr std::size_t shortList = 6;
    // The heading "files left out" comes first, then one line per file.
    std::vector<std::string> report{tr(Text::FilesLeftOut, langue)};
    report.insert(report.end(), lines.begin(), lines.end());
    // Up to six files go in one box joined by "\r"; seven or more open the warnings dialog.
    if (lines.size() > shortList) {
        ui.showWarnings(report);
        return;
    }
    std::string text;
    for (const std::string& line : report)
        text += (text.empty() ? "" : "\r") + line;
    ui.warning(text);
}

}  // namespace tracewell
