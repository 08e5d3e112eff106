#include "app/save_in_place.hpp"

#include "app/in_place_work.hpp"
#include "formats/labelme/labelme_export.hpp"
#include "formats/labelme/labelme_layout.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "io/file_io.hpp"
#include "io/image_size_once.hpp"
#include "model/workspace.hpp"

#include <string>
#include <vector>

namespace tracewell {

Outcome saveInPlace(const Workspace& ws, Ui& ui, InPlaceWork& work)
{
    std::vector<std::string> failures;
    std::size_t written = 0;
    for (const std::size_t i : work.changedImages(ws)) {
        const std::string name = labelMeFileName(ws.images[i]);
        if (work.images[i].holdsOthers) {
            failures.push_back(tr(Text::InPlaceShapesKept, ws.langue) + "\r" + name);
            continue;
        }
        try {
            const ImageSize size = ImageSizeOnce(ws.directory / ws.images[i]).get();
            writeFileAtomically(work.folder / name, labelMeDocument(ws, i, ws.images[i], size));
        } catch (const std::exception& e) {
            failures.push_back(tr(Text::InPlaceWriteFailed, ws.langue) + "\r" + name + "\r" + e.what());
            continue;
        }
        work.recordSaved(ws, i);
        ++written;
    }
    for (const std::string& failure : failures)
        ui.error(failure);
    ui.message(tr(Text::SavedInPlace, ws.langue) + " " + std::to_string(written));
    return failures.empty() ? Outcome::Done : Outcome::Failed;
}

}  // namespace tracewell
