/*
 * Pre-labels a folder with a model. It picks the images of one shard, optionally only those
 * holding no shape, and runs the loaded detector over them through runPrelabelPass. Each picture's
 * result is collected while a progress line or a warning is shown. Only after the pass ends are
 * the detections added as proposals, all inside one runChange over every image, so a model failure
 * during the pass adds nothing. A report with the counts closes the command.
 */
#include "prelabel/prelabel_command.hpp"

#include "foundations/texts.hpp"
#include "prelabel/prelabel_pass.hpp"

#include <cmath>

namespace tracewell {

namespace {

// French puts a space before ":", English does not, as the other reports write them.
std::string colon(int32_t langue) { return langue == 0 ? " : " : ": "; }

// An image counts as empty only when its polygons, points and rectangles are all empty, so an
// image holding points alone is skipped by onlyEmpty.
bool holdsNoShape(const Workspace& ws, std::size_t image)
{
    return ws.imagesContent[image].polygones.empty() && ws.pointsImages[image].points.empty() &&
           ws.rectangles[image].rectangles.empty();
}

// A confidence as the files keep it: three decimals.
double keptConfidence(float confidence)
{
    // For example, 0.87654 becomes 876.54, rounds to 877, and is kept as 0.877. In the default
    // rounding mode an exact half such as 876.5 goes to the even neighbour, 876.
    return std::nearbyint(static_cast<double>(confidence) * 1000) / 1000;
}

std::string progressLine(const Workspace& ws, int32_t image, std::size_t proposals)
{
    // The image is shown counted from 1: index 4 of a ten-image folder reads "5/10".
    return tr(Text::PrelabelImageLead, ws.langue) + " " + std::to_string(image + 1) + "/" +
           std::to_string(ws.images.size()) + " \"" + ws.images[static_cast<std::size_t>(image)] + "\"" +
           colon(ws.langue) + std::to_string(proposals) + " " + tr(Text::ReportProposals, ws.langue);
}

}  // namespace

std::vector<int32_t> imagesToPrelabel(const Workspace& ws, bool onlyEmpty, Shard shard)
{
    std::vector<int32_t> images;
    // Steps through the folder by the shard's count from its index: index 1, count 3 over seven
    // images gives 1 and 4.
    for (std::size_t i = static_cast<std::size_t>(shard.index); i < ws.images.size(); i += static_cast<std::size_t>(shard.count))
        if (!onlyEmpty || holdsNoShape(ws, i))
            images.push_back(static_cast<int32_t>(i));
    return images;
}

std::size_t addProposals(Workspace& ws, int32_t image, const std::vector<Detection>& detections)
{
    const std::size_t i = static_cast<std::size_t>(image);
    for (const Detection& d : detections) {
        // A detection with an outline becomes a polygon and its box is ignored; otherwise the box
        // becomes a rectangle. The class is registered in the list of the shape's kind before the
        // shape is added.
        if (!d.outline.empty()) {
            registerClass(ws.classesPolygones, d.classe);
            ws.imagesContent[i].polygones.push_back({d.outline, d.classe, nullptr, keptConfidence(d.confidence)});
            continue;
        }
        // Whole pixels, both corners inside, as a rectangle drawn with the mouse.
        const double left = std::nearbyint(d.box.x), top = std::nearbyint(d.box.y);
        // Corners are inclusive: x 10.4 and width 20.3 give left 10 and right nearbyint(30.7) - 1
        // = 30. The max keeps a box narrower than a pixel from inverting: x 5.2 and width 0.1 give
        // 4, raised to 5.
        const double right = std::max(left, std::nearbyint(d.box.x + d.box.width) - 1);
        const double bottom = std::max(top, std::nearbyint(d.box.y + d.box.height) - 1);
        registerClass(ws.classesrectangles, d.classe);
        ws.rectangles[i].rectangles.push_back({{left, top}, {right, bottom}, d.classe, nullptr, keptConfidence(d.confidence)});
    }
    // Every detection adds exactly one shape, so the input size is the number added.
    return detections.size();
}

Outcome prelabelFolder(EditingContext& context, const PrelabelRequest& request)
{
    Workspace& ws = context.ws;
    // Yields either a usable Detector or a message string; on a message, nothing is run.
    auto loaded = Detector::load(request.model, request.classesFile, ws.langue);
    if (const std::string* problem = std::get_if<std::string>(&loaded)) {
        context.ui.error(*problem);
        return Outcome::Failed;
    }
    Detector& detector = std::get<Detector>(loaded);
    std::vector<PictureDetections> results;
    try {
        // The callback always returns true, so every selected image is processed. Unreadable
        // pictures are kept in the results too, with no detections.
        runPrelabelPass(detector, ws.directory, ws.images, imagesToPrelabel(ws, request.onlyEmpty, request.shard),
                    request.thresholds, [&](PictureDetections found) {
                        if (!found.unreadable.empty())
                            context.ui.warning(tr(Text::PictureUnreadable, ws.langue) + " " + found.unreadable);
                        else
                            context.ui.progress(progressLine(ws, found.image, found.detections.size()));
                        results.push_back(std::move(found));
                        return true;
                    });
    } catch (const cv::Exception& error) {
        // Clears the progress line before the error is shown.
        context.ui.progress("");
        context.ui.error(tr(Text::ModelUnreadable, ws.langue) + " \"" + request.model.string() + "\" (" + error.what() + ")");
        return Outcome::Failed;
    }
    context.ui.progress("");
    std::size_t proposals = 0, images = 0;
    // All additions form one change over all images, hence one undo step. The lambda returns
    // Cancelled when no proposal was added.
    const Outcome outcome = runChange(ws, context.observer, ChangeScope::AllImages, [&] {
        for (const PictureDetections& found : results) {
            proposals += addProposals(ws, found.image, found.detections);
            // Counts only the pictures that could be read; unreadable ones were already reported
            // as warnings.
            images += found.unreadable.empty() ? 1 : 0;
        }
        context.ui.repaint();
        return proposals > 0 ? Outcome::Done : Outcome::Cancelled;
    });
    std::string report = tr(Text::PrelabelReportLead, ws.langue) + " " + std::to_string(proposals) + " " +
                         tr(Text::ReportProposals, ws.langue) + " " + tr(Text::SnapOn, ws.langue) + " " +
                         std::to_string(images) + " " + tr(Text::SnapImages, ws.langue) + ", " +
                         tr(Text::PrelabelToReview, ws.langue);
    // When the detector's names are numbers, a further line is appended after a carriage return.
    if (detector.namesAreNumbers())
        report += "\r" + tr(Text::PrelabelNumberedClasses, ws.langue);
    context.ui.message(report);
    // The report is shown whatever the outcome, including when no proposal was added.
    return outcome;
}

}  // namespace tracewell
