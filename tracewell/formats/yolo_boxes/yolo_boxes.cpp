#include "formats/yolo_boxes/yolo_boxes.hpp"

#include "formats/common/text_numbers.hpp"
#include "formats/yolo_text/yolo_text_commands.hpp"
#include "formats/yolo_text/yolo_text_layout.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tracewell {

namespace {

constexpr std::size_t boxFieldCount = 5;

// Centre x, centre y, width, height, normalised. A rectangle covers both its corner pixels, so its
// size counts one pixel more than the corners' distance.
std::array<double, 4> boxNumbers(const trectangle& r, ImageSize size)
{
    const double sx = 1.0 / size.width;
    const double sy = 1.0 / size.height;
    const double w = r.bottomright.X - r.topleft.X + 1;
    const double h = r.bottomright.Y - r.topleft.Y + 1;
    return {(w / 2 + r.topleft.X) * sx, (h / 2 + r.topleft.Y) * sy, w * sx, h * sy};
}

}  // namespace

std::string yoloBoxLine(std::size_t classIndex, const trectangle& r, ImageSize size)
{
    std::string line = std::to_string(classIndex);
    for (const double number : boxNumbers(r, size))
        line += " " + yoloNumber(number);
    return line;
}

namespace {

// The far edge is the last pixel inside the box, one before where the box ends; a box narrower
// than a pixel still covers one.
double farEdge(double nearEdge, double end)
{
    return std::max(nearEdge, end - 1);
}

// The box of a line: the one of whole pixels whose export writes these very numbers when there is
// one, else the box of real edges.
trectangle boxOf(const std::array<double, 4>& read, ImageSize pixels)
{
    const auto [xc, yc, bw, bh] = read;
    const double W = pixels.width;
    const double H = pixels.height;
    const double left = xc * W - W * bw / 2;
    const double top = yc * H - H * bh / 2;
    trectangle whole{{std::nearbyint(left), std::nearbyint(top)}, {}, {}};
    whole.bottomright = {farEdge(whole.topleft.X, std::nearbyint(left + W * bw)),
                         farEdge(whole.topleft.Y, std::nearbyint(top + H * bh))};
    const std::array<double, 4> written = boxNumbers(whole, pixels);
    bool same = true;
    for (std::size_t k = 0; k < written.size(); ++k)
        same = same && writesAs(written[k], read[k]);
    if (same)
        return whole;
    return {{left, top}, {farEdge(left, left + W * bw), farEdge(top, top + H * bh)}, {}};
}

}  // namespace

trectangle yoloBoxOf(const std::vector<std::string>& fields, ImageSizeOnce& size, const std::vector<std::string>& classes)
{
    std::string classe = classOfField(classes, fields[0]);
    if (fields.size() < boxFieldCount)
        throw LineError(Text::LineFewerThanFiveFields);
    trectangle r = boxOf({decimalField(fields, 1), decimalField(fields, 2), decimalField(fields, 3),
                          decimalField(fields, 4)},
                         size.get());
    r.classe = std::move(classe);
    return r;
}

std::vector<std::string> yoloBoxLines(const Workspace& ws, std::size_t image, ImageSizeOnce& size,
                                      std::vector<std::string>& classes)
{
    std::vector<std::string> lines;
    for (const trectangle& r : ws.rectangles[image].rectangles)
        lines.push_back(yoloBoxLine(classIndexFor(classes, r.classe), r, size.get()));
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
            read[image].push_back(yoloBoxOf(fields, size, classes));
        },
        [&ws, &read](std::vector<std::string> classes) {
            for (std::size_t i = 0; i < read.size(); ++i)
                ws.rectangles[i].rectangles = std::move(read[i]);
            ws.classesrectangles = std::move(classes);
        });
}

}  // namespace tracewell
