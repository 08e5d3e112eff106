/*
 * Builds an augmented COCO export: every decoded picture is written in its eight transformed
 * versions into a work folder under ws.direxe, a coco.json describing all of them is written
 * beside them, and the folder is then moved into a folder the user picks. The polygon and keypoint
 * variants share every step and differ only in the categories and in whether each annotation
 * carries keypoints. Each failure is told to the user through Ui and ends the export;
 * runAugmentedExport clears the progress line on every return.
 */
#include "formats/augmented/augmented_coco_export.hpp"

#include "formats/augmented/augmentation.hpp"
#include "formats/augmented/augmented_pictures.hpp"
#include "formats/coco/coco_document.hpp"
#include "io/file_io.hpp"
#include "io/folder_utils.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <optional>
#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

enum class Variant { polygons, keypoints };

std::string progressText(Text step, std::size_t image, std::size_t count, int32_t t, int32_t langue)
{
    // For image index 0 of 12 and transformation 3 this gives the translated step followed by
    // "1/12 - 3 /8".
    return tr(step, langue) + std::to_string(image + 1) + "/" + std::to_string(count) + " - " + std::to_string(t) +
           " /8";
}

int64_t augmentedImageId(std::size_t image, int32_t t)
{
    // Ids are unique per picture and transformation: image 0 takes 1..8, image 1 takes 9..16, and
    // image 2 with t = 3 gets 19.
    return static_cast<int64_t>(image) * transformationCount + t;
}

// A fresh, empty work folder with its "images" folder; false after telling the user what failed.
bool prepareWorkFolder(const fs::path& workFolder, Ui& ui, int32_t langue)
{
    // Earlier content is deleted first, so files from an earlier run never mix into this export.
    if (!DelDir(workFolder)) {
        ui.error(folderTaskMessage(Text::CannotDeleteFolder, workFolder.string(), langue));
        return false;
    }
    for (const fs::path& folder : {workFolder, workFolder / "images"})
        if (!createFolder(folder)) {
            ui.error(folderTaskMessage(Text::CannotCreateFolder, folder.string(), langue));
            return false;
        }
    return true;
}

struct AugmentedDocument {
    std::string text;
    std::vector<std::string> warnings;
};

class DocumentBuilder {
public:
    DocumentBuilder(const Workspace& ws, Ui& ui, Variant variant, const std::vector<AugmentedSource>& sources)
        : ws_(ws), ui_(ui), variant_(variant), sources_(sources)
    {
    }

    AugmentedDocument build()
    {
        // The document is written in one pass, categories, then images, then annotations; both
        // loops skip sources whose picture was not decoded, so no annotation refers to an image id
        // missing from the images array.
        w_.beginObject();
        w_.key("categories");
        if (variant_ == Variant::polygons)
            writePolygonCategories(w_, ws_.classesPolygones);
        else
            writeKeypointCategory(w_, ws_.classesPoints);
        w_.key("images");
        w_.beginArray();
        for (std::size_t i = 0; i < sources_.size(); ++i)
            if (sources_[i].decoded)
                for (int32_t t = 1; t <= transformationCount; ++t)
                    writeCocoImage(w_, augmentedImageId(i, t), getFileNameTransformedJPEG(ws_.images[i], t),
                                   transformedSize(sources_[i], t));
        w_.endArray();
        w_.key("annotations");
        w_.beginArray();
        for (std::size_t i = 0; i < sources_.size(); ++i)
            if (sources_[i].decoded)
                writeAnnotations(i);
        w_.endArray();
        w_.endObject();
        return {w_.takeLine(), std::move(warnings_)};
    }

private:
    static ImageSize transformedSize(const AugmentedSource& source, int32_t t)
    {
        // Turns that swap the axes exchange width and height: a 640x480 picture is listed as
        // 480x640.
        if (swapsAxes(transformationToRotateType(t)))
            return {source.height, source.width};
        return {source.width, source.height};
    }

    void writeAnnotations(std::size_t i)
    {
        const std::vector<tpolygon>& polygons = ws_.imagesContent[i].polygones;
        const int32_t width = sources_[i].width;
        const int32_t height = sources_[i].height;
        // Points go to their polygons on the image as drawn; only their positions are transformed.
        std::vector<std::vector<const tpoint_*>> slots;
        // Slots are computed once per image from the drawn shapes and reused for all eight
        // transformations; slot c of polygon j holds the point of class c given to that polygon,
        // or null.
        if (variant_ == Variant::keypoints)
            slots = keypointSlots(polygons, ws_.pointsImages[i].points, ws_.classesPoints);
        for (int32_t t = 1; t <= transformationCount; ++t) {
            ui_.progress(progressText(Text::AugmentAnnotationsStep, i, ws_.images.size(), t, ws_.langue));
            for (std::size_t j = 0; j < polygons.size(); ++j) {
                const tpolygon p = transformePolygone(polygons[j], t, width, height);
                const int64_t category =
                    variant_ == Variant::polygons ? categoryIdOf(ws_.classesPolygones, p.classe) : 1;
                // annotationCount_ is pre-incremented, so annotation ids start at 1 and run on
                // across every image and transformation.
                beginCocoAnnotation(w_, ++annotationCount_, augmentedImageId(i, t), p, category);
                if (variant_ == Variant::keypoints)
                    writeKeypoints(slots[j], t, width, height, i, j);
                w_.endObject();
            }
        }
    }

    void writeKeypoints(const std::vector<const tpoint_*>& slots, int32_t t, int32_t width, int32_t height,
                        std::size_t i, std::size_t j)
    {
        std::vector<std::optional<TPoint>> positions;
        for (std::size_t c = 0; c < slots.size(); ++c) {
            if (slots[c] != nullptr) {
                positions.emplace_back(transformePoint(slots[c]->point, t, width, height));
                continue;
            }
            // A missing keypoint still takes an empty entry, so the positions keep the order of
            // the point classes.
            positions.emplace_back();
            // Once per polygon, not once per picture.
            if (t == 1)
                warnings_.push_back(missingKeypointWarning(j + 1, i + 1, ws_.classesPoints[c], ws_.langue));
        }
        writeKeypointMembers(w_, positions);
    }

    const Workspace& ws_;
    Ui& ui_;
    Variant variant_;
    const std::vector<AugmentedSource>& sources_;
    JsonWriter w_;
    int64_t annotationCount_ = 0;
    std::vector<std::string> warnings_;
};

// Everything up to a complete work folder; its warnings are returned. Nothing when it failed (the
// user has been told).
std::optional<std::vector<std::string>> buildWorkFolder(Workspace& ws, Ui& ui, unsigned threads, Variant variant,
                                                        const fs::path& workFolder)
{
    if (!prepareWorkFolder(workFolder, ui, ws.langue))
        return std::nullopt;
    std::vector<AugmentedSource> sources;
    try {
        // An undecodable picture only warns: its source is not marked decoded, so the document
        // leaves it out rather than the export stopping.
        const AugmentedPicturesProgress progress{
            [&](std::size_t i) { ui.warning(corruptedImageMessage(ws.images[i], ws.langue)); },
            [&](std::size_t i, int32_t t) {
                ui.progress(progressText(Text::AugmentPicturesStep, i, ws.images.size(), t, ws.langue));
            }};
        // The pictures are written before the document because the document needs each source's
        // decoded flag and its size.
        sources = writeAugmentedPictures(ws.directory, ws.images, workFolder / "images", threads, progress);
    } catch (const std::exception& e) {
        // A picture that could not be written ends the export, with the exception text appended to
        // the message.
        ui.error(tr(Text::AugmentPictureNotWritten, ws.langue) + e.what());
        return std::nullopt;
    }
    try {
        // Warnings are returned only after coco.json has been written; an exception from building
        // or writing shows its text and returns nothing.
        AugmentedDocument document = DocumentBuilder(ws, ui, variant, sources).build();
        writeFileAtomically(workFolder / "coco.json", document.text);
        return std::move(document.warnings);
    } catch (const std::exception& e) {
        ui.error(e.what());
        return std::nullopt;
    }
}

// Whatever was built stays in the work folder, also when the export fails or is cancelled.
Outcome copyWorkFolder(Workspace& ws, Ui& ui, unsigned threads, Variant variant)
{
    const fs::path workFolder = augmentedWorkFolder(ws);
    const auto warnings = buildWorkFolder(ws, ui, threads, variant, workFolder);
    if (!warnings)
        return Outcome::Failed;
    if (!warnings->empty())
        ui.showWarnings(*warnings);
    // The destination is asked only after the build, so cancelling here leaves the finished work
    // folder in place.
    const std::optional<fs::path> destination = ui.pickFolder({});
    if (!destination)
        return Outcome::Cancelled;
    // An existing folder of the same name is never overwritten; the export fails instead.
    if (fs::exists(*destination / augmentedFolderName)) {
        ui.error(folderExistsMessage(augmentedFolderName, ws.langue));
        return Outcome::Failed;
    }
    // Moved, not copied: a large set is not left behind twice.
    if (!moveFolderInto(workFolder, *destination)) {
        ui.error(folderTaskMessage(Text::CannotCopyFolder, workFolder.string(), ws.langue));
        return Outcome::Failed;
    }
    ui.message(tr(Text::FolderSaved, ws.langue));
    return Outcome::Done;
}

Outcome runAugmentedExport(Workspace& ws, Ui& ui, unsigned threads, Variant variant)
{
    // The class lists are rebuilt first, so the categories and keypoint classes match the shapes
    // being exported.
    updateClasses(ws);
    if (rien(ws)) {
        ui.error(tr(Text::NothingToExport, ws.langue));
        // The progress line is cleared on this path and after copyWorkFolder alike.
        ui.progress({});
        return Outcome::Cancelled;
    }
    const Outcome outcome = copyWorkFolder(ws, ui, threads, variant);
    ui.progress({});
    return outcome;
}

}  // namespace

fs::path augmentedWorkFolder(const Workspace& ws)
{
    return ws.direxe / augmentedFolderName;
}

Outcome exportCocoPolygonsAugmented(Workspace& ws, Ui& ui, unsigned threads)
{
    return runAugmentedExport(ws, ui, threads, Variant::polygons);
}

Outcome exportCocoKeypointsAugmented(Workspace& ws, Ui& ui, unsigned threads)
{
    return runAugmentedExport(ws, ui, threads, Variant::keypoints);
}

}  // namespace tracewell
