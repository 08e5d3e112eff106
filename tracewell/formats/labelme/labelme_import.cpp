#include "formats/labelme/labelme_import.hpp"

#include "formats/labelme/labelme_layout.hpp"
#include "formats/common/import_report.hpp"
#include "formats/json/json_commands.hpp"
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/common/image_additions.hpp"
#include "formats/common/folder_files.hpp"
#include "geometry/polygon_geometry.hpp"
#include "io/file_io.hpp"
#include "io/image_folder.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/carried_fields.hpp"
#include "model/default_class.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

std::vector<TPoint> verticesOf(const rapidjson::Value& points)
{
    std::vector<TPoint> vertices;
    for (const rapidjson::Value& point : asArray(points, "\"points\"").GetArray()) {
        if (asArray(point, "a point").Size() < 2)
            throw JsonFormatError("a point has fewer than two coordinates");
        vertices.push_back({decimalNumberOf(point[0], "a coordinate"), decimalNumberOf(point[1], "a coordinate")});
    }
    return vertices;
}

// The bounding box of a rectangle's points: two opposite corners in any order, or the four
// corners some tools write. LabelMe draws it over both corner pixels, as our rectangles are.
trectangle boxOf(const std::vector<TPoint>& points, std::string classe)
{
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](TPoint a, TPoint b) { return a.X < b.X; });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](TPoint a, TPoint b) { return a.Y < b.Y; });
    return {{left->X, top->Y}, {right->X, bottom->Y}, std::move(classe)};
}

// A shape as the file gives it, with what the workspace has no place for.
struct Shape {
    std::string classe;
    std::string type;  // "" when the file gives none: a polygon
    std::vector<TPoint> points;
    std::optional<int64_t> groupId;
    std::shared_ptr<CarriedShape> carried;
    std::string json;  // the whole shape, kept as it is when it is of a kind we cannot edit
};

Shape shapeOf(const rapidjson::Value& shape, std::size_t order)
{
    Shape read{defaultClass, {}, {}, {}, std::make_shared<CarriedShape>(), compactJson(shape)};
    read.carried->order = order;
    for (const auto& member : asObject(shape, "a shape").GetObject()) {
        std::string json;
        if (nameOf(member) == "label") {
            read.classe = classOrDefault(textForm(member.value));
        } else if (nameOf(member) == "points") {
            read.points = verticesOf(member.value);
            read.carried->pointsJson = compactJson(member.value);
        } else {
            json = compactJson(member.value);
            if (nameOf(member) == "shape_type" && !member.value.IsNull())
                read.type = textForm(member.value);
            else if (nameOf(member) == "group_id" && member.value.IsInt64())
                read.groupId = member.value.GetInt64();
        }
        read.carried->members.push_back({std::string(nameOf(member)), std::move(json)});
    }
    return read;
}

// Polygons and rectangles first, then the points: a point whose "group_id" is a polygon's is tied
// to that polygon, by the number it has in the image once added. Shapes of other kinds (circles,
// lines, masks, ...) and shapes too short for a record of ours are carried as they are.
void addShapes(std::vector<Shape> shapes, ImageAdditions& image, CarriedFile& file, ImportReport& report)
{
    std::map<int64_t, std::vector<TPoint>> groupPolygon;  // the first polygon of each group
    std::vector<Shape*> points;
    for (Shape& shape : shapes) {
        const bool point = shape.type == "point";
        const bool rectangle = shape.type == "rectangle";
        if ((!point && !rectangle && shape.type != "polygon" && !shape.type.empty()) ||
            shape.points.size() < (point ? 1u : 2u)) {
            report.carryShapeType(shape.type.empty() ? "polygon" : shape.type);
            file.otherShapes.emplace_back(shape.carried->order, std::move(shape.json));
        } else if (point) {
            shape.carried->geometry = {shape.points.front()};
            points.push_back(&shape);
        } else if (rectangle) {
            trectangle box = boxOf(shape.points, std::move(shape.classe));
            shape.carried->geometry = {box.topleft, box.bottomright};
            box.carried = std::move(shape.carried);
            image.addRectangle(std::move(box), report);
        } else {
            dropClosingVertex(shape.points);  // LabelMe does not close the ring; some writers do
            if (shape.groupId)
                groupPolygon.emplace(*shape.groupId, shape.points);
            shape.carried->geometry = shape.points;
            image.addPolygon({std::move(shape.points), std::move(shape.classe), std::move(shape.carried)}, report);
        }
    }
    for (Shape* point : points) {
        const auto group = point->groupId ? groupPolygon.find(*point->groupId) : groupPolygon.end();
        const int32_t polygone = group == groupPolygon.end() ? 0 : image.polygonNumber(group->second);
        image.addPoint({point->points.front(), std::move(point->classe), polygone, std::move(point->carried)}, report);
    }
}

std::shared_ptr<const CarriedFile> readFile(const fs::path& file, ImageAdditions& image, ImportReport& report)
{
    const ParsedJson json(readJsonFileText(file));
    auto carried = std::make_shared<CarriedFile>();
    std::vector<Shape> shapes;
    for (const auto& member : asObject(json.root(), "the root").GetObject()) {
        if (nameOf(member) != "shapes") {
            carried->members.push_back({std::string(nameOf(member)), compactJson(member.value)});
            continue;
        }
        carried->members.push_back({"shapes", {}});
        for (const rapidjson::Value& shape : asArray(member.value, "\"shapes\"").GetArray())
            shapes.push_back(shapeOf(shape, shapes.size()));
    }
    report.carryFile();
    addShapes(std::move(shapes), image, *carried, report);
    return carried;
}

// The LabelMe files of the folder named after no image; files that are not LabelMe's, or hold no
// shape, are not counted.
void countFilesOfNoImage(const fs::path& folder, const std::vector<std::string>& images, ImportReport& report)
{
    std::set<std::string> read;
    for (const std::string& image : images)
        read.insert(labelMeFileName(image));
    for (const std::string& name : filesWithExtension(folder, ".json", read)) {
        try {
            const ParsedJson json(readJsonFileText(folder / name));
            const rapidjson::Value* shapes = json.root().IsObject() ? findMember(json.root(), "shapes") : nullptr;
            if (shapes && shapes->IsArray() && !shapes->Empty())
                report.leaveOutFile(name);
        } catch (const std::exception&) {
            // not a LabelMe file
        }
    }
}

}  // namespace

ImportChange readLabelMe(const fs::path& folder, const Workspace& ws, ImportReport& report)
{
    auto added = std::make_shared<std::vector<ImageAdditions>>();
    added->reserve(ws.images.size());
    auto files = std::make_shared<std::map<std::string, std::shared_ptr<const CarriedFile>>>();
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        added->emplace_back(ws, static_cast<int32_t>(i));
        const std::string fileName = labelMeFileName(ws.images[i]);
        std::error_code ec;
        if (!fs::is_regular_file(folder / fileName, ec))
            continue;
        try {
            (*files)[ws.images[i]] = readFile(folder / fileName, added->back(), report);
        } catch (const std::exception& e) {
            throw std::runtime_error(fileName + ": " + e.what());
        }
    }
    countFilesOfNoImage(folder, ws.images, report);
    return [added, files](Workspace& w) {
        for (std::size_t i = 0; i < added->size(); ++i)
            (*added)[i].applyTo(w, static_cast<int32_t>(i));
        for (auto& [image, file] : *files)
            w.labelMeFiles[image] = std::move(file);
    };
}

Outcome importLabelMe(Workspace& ws, Ui& ui)
{
    if (ws.images.empty()) {
        ui.error(tr(Text::NoImageOpened, ws.langue));
        return Outcome::Cancelled;
    }
    ImportReport report;
    const auto chosen = ui.pickFolder(readFirstLine(dirImagesFile).value_or(std::string()));
    if (chosen) {
        ImportChange change;
        try {
            change = readLabelMe(*chosen, ws, report);
        } catch (const std::exception& e) {
            ui.error(tr(Text::JsonNotInFormat, ws.langue) + "\r" + e.what());
            return Outcome::Failed;
        }
        change(ws);
    }
    // A cancelled dialog still ends as an import does, with its message.
    updateClasses(ws);
    endImport(ws, ui, report);
    return chosen ? Outcome::Done : Outcome::Cancelled;
}

}  // namespace tracewell
