/*
 * Writes the changed images back to the files they came from, in the folder's own format. For
 * LabelMe and YOLO, saveInPlace takes the images changedImages reports. It skips and reports any
 * whose entry is marked holdsOthers, writes one file per remaining image, and calls recordSaved
 * after each success. COCO has one file for all images and goes through saveCocoInPlace. Failures
 * are gathered and shown after the loop, followed by the count of files written.
 */
#include "app/save_in_place.hpp"

#include "app/in_place_work.hpp"
#include "app/own_coco.hpp"
#include "app/own_labelme.hpp"
#include "app/own_yolo.hpp"
#include "formats/labelme/labelme_layout.hpp"
#include "formats/yolo_text/yolo_text_layout.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <string>
#include <system_error>
#include <vector>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// The name of image `image`'s file, for the messages.
std::string fileNameOf(const Workspace& ws, const InPlaceWork& work, std::size_t image)
{
    // The LabelMe name comes from the image name; otherwise it is the file read at load, or a text
    // file name from the image when none was read.
    if (work.format == OwnFormat::LabelMe)
        return labelMeFileName(ws.images[image]);
    const std::string& read = work.images[image].file;
    return read.empty() ? textFileNameOf(ws.images[image]) : read;
}

// The one file of every image, written once when some image changed.
Outcome saveCocoInPlace(const Workspace& ws, Ui& ui, InPlaceWork& work)
{
    const std::vector<std::size_t> changed = work.changedImages(ws);
    std::size_t written = 0;
    if (!changed.empty()) {
        // Only the first image's holdsOthers flag is tested, for the one file every image shares.
        if (work.images.front().holdsOthers) {
            ui.error(tr(Text::InPlaceShapesKept, ws.langue) + "\r" + work.fileName);
            return Outcome::Failed;
        }
        try {
            writeCocoFile(ws, work, ui);
        } catch (const std::exception& e) {
            ui.error(tr(Text::InPlaceWriteFailed, ws.langue) + "\r" + work.fileName + "\r" + e.what());
            return Outcome::Failed;
        }
        // Every changed image is recorded as saved, but only after the whole file has been
        // written.
        for (const std::size_t i : changed)
            work.recordSaved(ws, i);
        // One file at most, so the count reported is 0 or 1.
        written = 1;
    }
    ui.message(tr(Text::SavedInPlace, ws.langue) + " " + std::to_string(written));
    return Outcome::Done;
}

}  // namespace

Outcome saveInPlace(const Workspace& ws, Ui& ui, InPlaceWork& work)
{
    if (work.format == OwnFormat::Coco)
        return saveCocoInPlace(ws, ui, work);
    std::vector<std::string> failures;
    std::size_t written = 0;
    for (const std::size_t i : work.changedImages(ws)) {
        const std::string name = fileNameOf(ws, work, i);
        // A flagged file is left unwritten and reported, and the other images are still saved.
        if (work.images[i].holdsOthers) {
            failures.push_back(tr(Text::InPlaceShapesKept, ws.langue) + "\r" + name);
            continue;
        }
        try {
            if (work.format == OwnFormat::LabelMe)
                writeLabelMeFile(ws, work, i);
            else
                writeYoloLabels(ws, work, i);
        } catch (const std::exception& e) {
            std::error_code ec;
            // Whether the file existed chooses the message: a failed overwrite or a failed new
            // file.
            const bool existed = fs::exists(work.folder / name, ec);
            failures.push_back(tr(existed ? Text::InPlaceWriteFailed : Text::InPlaceNewFileFailed, ws.langue) + "\r" +
                               name + "\r" + e.what());
            continue;
        }
        work.recordSaved(ws, i);
        ++written;
    }
    for (const std::string& failure : failures)
        ui.error(failure);
    ui.message(tr(Text::SavedInPlace, ws.langue) + " " + std::to_string(written));
    // Failed when any image failed, even if others were written and recorded.
    return failures.empty() ? Outcome::Done : Outcome::Failed;
}

}  // namespace tracewell
