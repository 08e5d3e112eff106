#include "formats/labelme/labelme_export.hpp"

#include "formats/common/companion_names.hpp"
#include "formats/common/replace_question.hpp"
#include "formats/json/json_writer.hpp"
#include "formats/labelme/labelme_layout.hpp"
#include "io/file_io.hpp"
#include "io/image_size_once.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/carried_fields.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// The reader whose files these are: labelme warns about files of another major version.
constexpr std::string_view labelMeVersion = "5.1.1";

void writePointList(JsonWriter& w, const std::vector<TPoint>& points)
{
    w.beginArray();
    for (const TPoint& p : points) {
        w.beginArray();
        w.coordinate(p.X);
        w.coordinate(p.Y);
        w.endArray();
    }
    w.endArray();
}

void writeShape(JsonWriter& w, const std::string& label, const std::vector<TPoint>& points, int32_t groupId,
                std::string_view type)
{
    w.beginObject();
    w.key("label");
    w.string(label);
    w.key("points");
    writePointList(w, points);
    w.key("group_id");
    if (groupId > 0)
        w.integer(groupId);
    else
        w.null();
    w.key("shape_type");
    w.string(type);
    w.key("flags");
    w.beginObject();
    w.endObject();
    w.endObject();
}

// A shape read from a LabelMe file, written back member by member as it was read: its label from
// the workspace, its points as read while the shape is where it was, every other member as read.
void writeCarriedShape(JsonWriter& w, const CarriedShape& carried, const std::string& label,
                       const std::vector<TPoint>& points)
{
    w.beginObject();
    for (const CarriedMember& member : carried.members) {
        w.key(member.key);
        if (member.key == "label")
            w.string(label);
        else if (member.key != "points")
            w.raw(member.json);
        else if (points == carried.geometry)
            w.raw(carried.pointsJson);
        else
            writePointList(w, points);
    }
    w.endObject();
}

// One shape of the image to write: where it stands among them and how it is written.
struct Placed {
    std::size_t order;
    std::function<void(JsonWriter&)> write;
};

// The shapes of an image in the order of their file when they came from one, those made here after
// them (polygons, rectangles, points); shapes of other kinds in their places.
void writeShapes(JsonWriter& w, const Workspace& ws, std::size_t image, const CarriedFile* file)
{
    const std::vector<tpolygon>& polygons = ws.imagesContent[image].polygones;
    const std::vector<tpoint_>& points = ws.pointsImages[image].points;
    std::set<int32_t> tied;  // the numbers of the polygons points are tied to
    for (const tpoint_& p : points)
        if (p.polygone > 0 && static_cast<std::size_t>(p.polygone) <= polygons.size())
            tied.insert(p.polygone);

    constexpr std::size_t madeHere = std::numeric_limits<std::size_t>::max();
    std::vector<Placed> placed;
    const auto place = [&](const std::shared_ptr<const CarriedShape>& carried, const std::string& label,
                           std::vector<TPoint> vertices, int32_t groupId, std::string_view type) {
        if (carried && !carried->document)
            placed.push_back({carried->order, [&carried, &label, vertices](JsonWriter& out) {
                                  writeCarriedShape(out, *carried, label, vertices);
                              }});
        else
            placed.push_back({madeHere, [&label, vertices, groupId, type](JsonWriter& out) {
                                  writeShape(out, label, vertices, groupId, type);
                              }});
    };
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        const auto number = static_cast<int32_t>(k + 1);
        place(polygons[k].carried, polygons[k].classe, polygons[k].points, tied.contains(number) ? number : 0, "polygon");
    }
    for (const trectangle& r : ws.rectangles[image].rectangles)
        place(r.carried, r.classe, {r.topleft, r.bottomright}, 0, "rectangle");
    for (const tpoint_& p : points)
        place(p.carried, p.classe, {p.point}, tied.contains(p.polygone) ? p.polygone : 0, "point");
    if (file)
        for (const auto& [order, json] : file->otherShapes)
            placed.push_back({order, [&text = json](JsonWriter& out) { out.raw(text); }});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });

    w.beginArray();
    for (const Placed& shape : placed)
        shape.write(w);
    w.endArray();
}

// From the folder of the files to the picture, with "/" as labelme writes it.
std::string relativeImagePath(const fs::path& folder, const fs::path& image)
{
    std::error_code ec;
    const fs::path relative = fs::relative(image, folder, ec);
    return (ec || relative.empty() ? fs::absolute(image) : relative).generic_string();
}

}  // namespace

std::string labelMeDocument(const Workspace& ws, std::size_t image, const std::string& imagePath, ImageSize size)
{
    JsonWriter w;
    w.beginObject();
    const auto carried = ws.labelMeFiles.find(ws.images[image]);
    if (carried != ws.labelMeFiles.end()) {
        // The image's own file: every member as it was read, its shapes from the work.
        for (const CarriedMember& member : carried->second->members) {
            w.key(member.key);
            if (member.key == "shapes")
                writeShapes(w, ws, image, carried->second.get());
            else
                w.raw(member.json);
        }
        w.endObject();
        return w.takeLine();
    }
    w.key("version");
    w.string(labelMeVersion);
    w.key("flags");
    w.beginObject();
    w.endObject();
    w.key("shapes");
    writeShapes(w, ws, image, nullptr);
    w.key("imagePath");
    w.string(imagePath);
    w.key("imageData");
    w.null();
    w.key("imageHeight");
    w.integer(size.height);
    w.key("imageWidth");
    w.integer(size.width);
    w.endObject();
    return w.takeLine();
}

Outcome exportLabelMe(const Workspace& ws, Ui& ui)
{
    const auto chosen = ui.pickFolder(ws.directory);
    if (!chosen)
        return Outcome::Cancelled;
    if (const auto refusal = sharedCompanionRefusal(ws.images, labelMeFileName, ws.langue)) {
        ui.error(*refusal);
        return Outcome::Failed;
    }
    std::vector<fs::path> targets;
    targets.reserve(ws.images.size());
    for (const std::string& image : ws.images)
        targets.push_back(*chosen / labelMeFileName(image));
    const std::vector<fs::path> replaced = existingEntries(targets);
    if (!confirmReplacing(ui, replaced, ws.langue))
        return Outcome::Cancelled;
    try {
        // Every file is made before one is written: an unreadable image writes nothing.
        std::vector<std::string> texts;
        texts.reserve(ws.images.size());
        for (std::size_t i = 0; i < ws.images.size(); ++i) {
            const fs::path image = ws.directory / ws.images[i];
            texts.push_back(labelMeDocument(ws, i, relativeImagePath(*chosen, image), ImageSizeOnce(image).get()));
        }
        for (std::size_t i = 0; i < targets.size(); ++i)
            writeFileAtomically(targets[i], texts[i]);
    } catch (const std::exception& e) {
        ui.error(tr(Text::ErrorDuringExport, ws.langue) + "\r" + e.what());
        return Outcome::Failed;
    }
    ui.message(withReplacedCount(tr(Text::Saved, ws.langue), replaced.size(), ws.langue));
    return Outcome::Done;
}

}  // namespace tracewell
