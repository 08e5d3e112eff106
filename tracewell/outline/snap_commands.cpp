/*
 * Runs outline snapping as an editing command, either on the selected polygon of the current image
 * or on every polygon of every image, each inside one runChange. The selected polygon's picture
 * comes from the EdgePictureCache, while the all-images pass decodes each picture for itself. That
 * pass sends a progress line per image and a summary report at the end. Unreadable pictures are
 * reported and skipped.
 */
#include "outline/snap_commands.hpp"

#include "foundations/texts.hpp"
#include "io/colour_picture.hpp"
#include "outline/outline_snap.hpp"

#include <stdexcept>
#include <string>

namespace tracewell {

namespace {

// French puts a space before ":" and ";", English does not, as the other reports write them.
std::string colon(int32_t langue) { return langue == 0 ? " : " : ": "; }
// Picks French spacing for language 0 and English spacing otherwise, like colon().
std::string semicolon(int32_t langue) { return langue == 0 ? " ; " : "; "; }

// The image number is shown 1-based, out of the total image count.
std::string progressLine(const Workspace& ws, std::size_t image, std::size_t polygons, std::size_t changed)
{
    return tr(Text::SnapImageLead, ws.langue) + " " + std::to_string(image + 1) + "/" + std::to_string(ws.images.size()) +
           " \"" + ws.images[image] + "\"" + colon(ws.langue) + std::to_string(polygons) + " " +
           tr(Text::ReportPolygons, ws.langue) + ", " + std::to_string(changed) + " " + tr(Text::SnapChanged, ws.langue);
}

// The summary counts polygons and images only where a picture was read, and vertices before and
// after over all of those polygons.
std::string reportText(const Workspace& ws, const SnapReport& report)
{
    const int32_t l = ws.langue;
    std::string text = tr(Text::SnapReportLead, l) + " " + std::to_string(report.polygons) + " " +
                       tr(Text::ReportPolygons, l) + " " + tr(Text::SnapOn, l) + " " + std::to_string(report.images) +
                       " " + tr(Text::SnapImages, l) + ", " + std::to_string(report.changed) + " " +
                       tr(Text::SnapChanged, l) + semicolon(l) + tr(Text::SnapVertices, l) + " " +
                       std::to_string(report.verticesBefore) + " -> " + std::to_string(report.verticesAfter);
    // Unreadable pictures get a second line only when there were any.
    if (report.unreadable > 0)
        text += "\r" + std::to_string(report.unreadable) + " " + tr(Text::SnapUnreadable, l);
    return text;
}

}  // namespace

Outcome snapSelectedPolygon(EditingContext& context, int32_t actionMode, EdgePictureCache& pictures, double epsilon)
{
    Workspace& ws = context.ws;
    // Requires the polygon selection mode, a current image and a valid selected polygon index.
    if (actionMode != SelectPolygon || !hasCurrentImage(ws) ||
        !isSelected(ws.polygoneSelected, ws.imagesContent[ws.indexImage].polygones.size())) {
        context.ui.error(tr(Text::NoPolygonSelected, ws.langue));
        return Outcome::Cancelled;
    }
    const cv::Mat* picture = nullptr;
    try {
        // The pointer refers into the cache's kept picture, which stays valid while the change
        // below runs.
        picture = &pictures.of(ws.directory / ws.images[ws.indexImage]);
    } catch (const std::runtime_error& error) {
        context.ui.error(tr(Text::PictureUnreadable, ws.langue) + " " + error.what());
        // Failed, not Cancelled, tells the caller the picture could not be read.
        return Outcome::Failed;
    }
    // Only the current image is in the change's scope.
    return runChange(ws, context.observer, ChangeScope::CurrentImage, [&] {
        auto& points = ws.imagesContent[ws.indexImage].polygones[ws.polygoneSelected].points;
        // A polygon with fewer than 3 vertices, or with no accepted path, comes back as it was.
        points = snapOutline(*picture, points, epsilon);
        context.ui.repaint();
        return Outcome::Done;
    });
}

SnapReport snapAllPolygons(EditingContext& context, double epsilon)
{
    Workspace& ws = context.ws;
    SnapReport report;
    runChange(ws, context.observer, ChangeScope::AllImages, [&] {
        // Bounded by both lists, so an image without content, or content without an image, is
        // skipped.
        for (std::size_t image = 0; image < ws.imagesContent.size() && image < ws.images.size(); ++image) {
            auto& polygons = ws.imagesContent[image].polygones;
            if (polygons.empty())
                continue;
            // Each picture is decoded here and released at the end of its iteration, so only one
            // is held at a time.
            cv::Mat picture;
            try {
                picture = loadColourPicture(ws.directory / ws.images[image]);
            } catch (const std::runtime_error& error) {
                context.ui.warning(tr(Text::PictureUnreadable, ws.langue) + " " + error.what());
                // A warning, not an error, so the pass goes on with the other images.
                ++report.unreadable;
                continue;
            }
            std::size_t changed = 0;
            for (tpolygon& polygon : polygons) {
                std::vector<TPoint> snapped = snapOutline(picture, polygon.points, epsilon);
                // Vertex counts include unchanged polygons, so that the report compares the whole
                // set.
                report.verticesBefore += polygon.points.size();
                report.verticesAfter += snapped.size();
                // Only a polygon that actually differs is written back and counted as changed.
                if (snapped != polygon.points) {
                    polygon.points = std::move(snapped);
                    ++changed;
                }
            }
            // Counted only for images with polygons whose picture was read.
            ++report.images;
            report.polygons += polygons.size();
            report.changed += changed;
            context.ui.progress(progressLine(ws, image, polygons.size(), changed));
        }
        // An empty progress line clears the last per-image line.
        context.ui.progress("");
        context.ui.message(reportText(ws, report));
        context.ui.repaint();
        // With nothing changed the change reports Cancelled.
        return report.changed > 0 ? Outcome::Done : Outcome::Cancelled;
    });
    // The report is returned whatever the change's outcome.
    return report;
}

}  // namespace tracewell
