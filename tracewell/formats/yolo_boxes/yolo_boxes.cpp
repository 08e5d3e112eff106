#include "formats/yolo_boxes/yolo_boxes.hpp"

#include "formats/common/text_numbers.hpp"
#include "formats/yolo_text/yolo_text_commands.hpp"
#include "formats/yolo_text/yolo_text_layout.hpp"
#include "foundations/rounding.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <utility>

namespace tracewell {

namespace {

constexpr std::size_t boxFieldCount = 5;

// A rectangle covers both its corner pixels, so its size counts one pixel more than the corners' distance.
std::string boxLine(std::size_t classIndex, const trectangle& r, ImageSize size)
{
    const double sx = 1.0 / size.width;
    const double sy = 1.0 / size.height;
    const double w = static_cast<double>(int64_t{r.bottomright.X} - r.topleft.X + 1);
    const double h = static_cast<double>(int64_t{r.bottomright.Y} - r.topleft.Y + 1);
    return std::to_string(classIndex) + " " + yoloNumber((w / 2 + r.topleft.X) * sx) + " " +
           yoloNumber((h / 2 + r.topleft.Y) * sy) + " " + yoloNumber(w * sx) + " " + yoloNumber(h * sy);
}

// The far edge is the last pixel inside the box, one before where the box ends; a box narrower
// than a pixel still covers one.
int32_t farEdge(int32_t nearEdge, double end)
{
    return std::max(nearEdge, roundHalfEven(end) - 1);
}

}  // namespace

std::vector<std::string> yoloBoxLines(const Workspace& ws, std::size_t image, ImageSizeOnce& size,
                                      std::vector<std::string>& classes)
{
    std::vector<std::string> lines;
    for (const trectangle& r : ws.rectangles[image].rectangles)
        lines.push_back(boxLine(classIndexFor(classes, r.classe), r, size.get()));
    return lines;
}

Outcome exportYoloBoxes(const Workspace& ws, Ui& ui)
{
    return exportYoloTextFolder(ws, ui, "masks_rectangles", ws.classesrectangles,
                                [&ws](std::size_t image, ImageSizeOnce& size, std::vector<std::string>& classes) {
                                    return yoloBoxLines(ws, image, size, classes);
                                });
}

Outcome importYoloBoxes(Workspace& ws, Ui& ui)
{
    std::vector<std::vector<trectangle>> read(ws.images.size());
    return importYoloTextFolder(
        ws, ui, ShapeKind::Rectangle,
        [&read](std::size_t image, const std::vector<std::string>& fields, ImageSizeOnce& size,
                const std::vector<std::string>& classes) {
            std::string classe = classOfField(classes, fields[0]);
            if (fields.size() < boxFieldCount)
                throw LineError(Text::LineFewerThanFiveFields);
            const double xc = decimalField(fields, 1);
            const double yc = decimalField(fields, 2);
            const double bw = decimalField(fields, 3);
            const double bh = decimalField(fields, 4);
            const ImageSize pixels = size.get();
            const double W = pixels.width;
            const double H = pixels.height;
            const double left = xc * W - W * bw / 2;
            const double top = yc * H - H * bh / 2;
            trectangle r{{roundHalfEven(left), roundHalfEven(top)}, {}, std::move(classe)};
            r.bottomright = {farEdge(r.topleft.X, left + W * bw), farEdge(r.topleft.Y, top + H * bh)};
            read[image].push_back(std::move(r));
        },
        [&ws, &read](std::vector<std::string> classes) {
            for (std::size_t i = 0; i < read.size(); ++i)
                ws.rectangles[i].rectangles = std::move(read[i]);
            ws.classesrectangles = std::move(classes);
        });
}

}  // namespace tracewell
