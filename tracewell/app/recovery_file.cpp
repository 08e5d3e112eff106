#include "app/recovery_file.hpp"

#include "app/default_class_answers.hpp"
#include "app/recovery_carried.hpp"
#include "formats/common/image_names.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/via/via_export.hpp"
#include "formats/via/via_regions.hpp"
#include "io/app_folder.hpp"
#include "model/workspace.hpp"

#include <cstdint>
#include <cstdio>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

fs::path recoveryFolder()
{
    return userDataFolder() / "recovery";
}

namespace {

uint64_t fnv1a(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The same folder reached by another path (relative, through a link, with a trailing separator)
// gives the same name.
std::string absoluteForm(const fs::path& imageFolder)
{
    std::error_code ec;
    fs::path absolute = fs::weakly_canonical(fs::absolute(imageFolder, ec), ec);
    if (ec)
        absolute = fs::absolute(imageFolder, ec).lexically_normal();
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == fs::path::preferred_separator)
        text.pop_back();
    return text;
}

}  // namespace

fs::path recoveryFileFor(const fs::path& folder, const fs::path& imageFolder)
{
    const std::string absolute = absoluteForm(imageFolder);
    std::string readable;
    for (const char c : absolute) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        readable += plain ? c : '_';
    }
    const std::size_t keep = 80;
    if (readable.size() > keep)
        readable.erase(0, readable.size() - keep);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(absolute)));
    return folder / (readable + "-" + hash + ".json");
}

fs::path previousRecoveryOf(const fs::path& file)
{
    return fs::path(file).replace_extension(".previous.json");
}

fs::path unreadableRecoveryOf(const fs::path& file)
{
    for (int n = 1;; ++n) {
        const fs::path candidate = fs::path(file).replace_extension(".unreadable-" + std::to_string(n) + ".json");
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec)
            return candidate;
    }
}

std::string recoveryDocument(const Workspace& ws)
{
    std::string document = viaDocument(ws, [](const fs::path& image) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(image, ec);
        return ec ? std::uintmax_t{0} : size;
    });
    const std::string carried = carriedFieldsJson(ws);
    if (!carried.empty()) {
        // The last member, before the root's closing brace: work of ours alone keeps its bytes.
        const std::size_t close = document.rfind('}');
        const bool empty = document[close - 1] == '{';
        document.insert(close, (empty ? "\"" : ",\"") + std::string(recoveryCarriedMember) + "\":" + carried);
    }
    return document;
}

namespace {

// A region put back as it was saved: no duplicate test, unlike an import. A region without a class
// (a file written while a class was being asked, by an earlier version) takes the class a VIA
// import answered without a person gives it: a shape is never stored without one.
void addRegion(ImageShapes& shapes, const ViaRegion& region)
{
    static const DefaultClasses defaults;
    const auto classOf = [&](const std::string& fallback) { return region.classe.empty() ? fallback : region.classe; };
    if (region.name == "point") {
        shapes.points.points.push_back({{region.cx, region.cy}, classOf(defaults.pointClass), region.polygone});
    } else if (region.name == "rect") {
        trectangle rectangle = viaRectangle(region);
        rectangle.classe = classOf(defaults.polygonClass);
        rectangle.proposal = region.proposal;
        shapes.rectangles.rectangles.push_back(std::move(rectangle));
    } else if (region.name == "polygon") {
        // Fewer than two numbers make no polygon, as for an import: a shape needs a vertex.
        std::vector<TPoint> vertices = viaPolygonVertices(region);
        if (!vertices.empty())
            shapes.polygons.polygones.push_back(
                {std::move(vertices), classOf(defaults.polygonClass), nullptr, region.proposal});
    }
}

}  // namespace

std::vector<ImageShapes> readRecoveryFile(const fs::path& file, const std::vector<std::string>& images,
                                          CarriedFiles* carried)
{
    const ParsedJson json(readJsonFileText(file));
    const ImageNames names(images);
    std::vector<ImageShapes> shapes(images.size());
    const rapidjson::Value* carriedFields = nullptr;
    for (const auto& entry : asObject(json.root(), "the file").GetObject()) {
        if (nameOf(entry) == recoveryCarriedMember) {
            carriedFields = &entry.value;
            continue;
        }
        const rapidjson::Value& imageObject = asObject(entry.value, "an image entry");
        const rapidjson::Value* filename = findMember(imageObject, "filename");
        const int32_t i = filename ? names.indexOf(textForm(*filename)) : -1;
        if (i < 0)
            continue;
        for (const auto& member : imageObject.GetObject())
            if (nameOf(member) == "regions")
                for (const auto& region : asObject(member.value, "\"regions\"").GetObject())
                    addRegion(shapes[static_cast<std::size_t>(i)], readViaRegion(region.value));
    }
    if (carriedFields) {
        CarriedFiles read;
        readCarriedFields(*carriedFields, images, shapes, read);
        if (carried)
            *carried = std::move(read);
    }
    return shapes;
}

}  // namespace tracewell
