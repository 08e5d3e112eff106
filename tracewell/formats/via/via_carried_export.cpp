/*
 * Writes back an imported VIA document, keeping all it held and replacing only what the workspace
 * changed. CarriedViaWriter walks the carried members and writes the image entries through
 * writeEntries. Entries of open images get their regions from the workspace's points, rectangles
 * and polygons, each region read from the file at its original place and regions made here after
 * them. Entries of no open image, and images the file lacked, use the plain VIA writers.
 * carriedViaDocument builds a fresh writer for each call, since w_ accumulates the output.
 */
#include "formats/via/via_carried_export.hpp"

#include "formats/common/image_names.hpp"
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/json/json_writer.hpp"
#include "formats/via/via_export.hpp"
#include "model/carried_fields.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

namespace tracewell {

namespace {

// One region to write and its place among them.
struct Placed {
    // The region's index as read; new regions use the largest size_t so they sort after every read
    // one.
    std::size_t order;
    // The closures hold references to the workspace's shapes and run within writeRegions, while
    // those shapes still exist.
    std::function<void(JsonWriter&)> write;
};

// What a region's shape has now that its attributes may hold: its class and a model's confidence.
struct RegionLabel {
    // Refers to the shape's class string, so a RegionLabel must not outlive the shape it was made
    // from.
    const std::string& classe;
    std::optional<double> proposal;
};

// The confidence the attributes as read hold, as the import reads it.
std::optional<double> proposalOf(const rapidjson::Value& attributes)
{
    const rapidjson::Value* proposal = attributes.IsObject() ? findMember(attributes, "proposal") : nullptr;
    const std::optional<double> confidence = proposal ? decimalNumber(textForm(*proposal)) : std::nullopt;
    // An unparsable value or one outside [0, 1] gives none, so the comparison below matches what
    // the import kept. A value above 1 compares as no confidence.
    return confidence && *confidence >= 0 && *confidence <= 1 ? confidence : std::nullopt;
}

// The region's "region_attributes" as read while they say what the shape has now; else with its
// class in the attribute that named it (or "classe") and its confidence in "proposal", or none.
void writeAttributes(JsonWriter& w, const std::string& asRead, const CarriedShape& carried, const RegionLabel& label)
{
    const ParsedJson read(asRead);
    // When the class and confidence are unchanged, the text as read is written byte for byte.
    // Non-object attributes are also kept as read, even if the class changed.
    if (!read.root().IsObject() || (label.classe == carried.classe && label.proposal == proposalOf(read.root()))) {
        w.raw(asRead);
        return;
    }
    w.beginObject();
    bool named = false;
    bool confident = false;
    for (const auto& attribute : read.root().GetObject()) {
        // Every "proposal" member is dropped. The first is replaced in place by the current
        // confidence, so a shape whose confidence became none loses it.
        if (nameOf(attribute) == "proposal") {
            if (label.proposal && !confident) {
                confident = true;
                w.key("proposal");
                writeViaProposal(w, *label.proposal);
            }
            continue;
        }
        w.key(nameOf(attribute));
        // Only the first attribute named classKey takes the new class; any later one keeps its
        // value as read.
        if (!named && nameOf(attribute) == carried.classKey) {
            named = true;
            w.string(label.classe);
        } else {
            w.raw(compactJson(attribute.value));
        }
    }
    // When no attribute held the class, it is appended as "classe" after the others.
    if (!named) {
        w.key("classe");
        w.string(label.classe);
    }
    if (label.proposal && !confident) {
        w.key("proposal");
        writeViaProposal(w, *label.proposal);
    }
    w.endObject();
}

// A region read from the file: its members as read, but for its shape when it moved and its
// attributes when its class or confidence changed.
void writeCarriedRegion(JsonWriter& w, const CarriedShape& carried, const RegionLabel& label,
                        const std::vector<TPoint>& geometry, const std::function<void(JsonWriter&)>& writeShape)
{
    w.beginObject();
    for (const CarriedMember& member : carried.members) {
        w.key(member.key);
        // Members missing from the region as read are not added. The shape is rewritten only when
        // the geometry differs from the one read.
        if (member.key == "shape_attributes" && geometry != carried.geometry)
            writeShape(w);
        else if (member.key == "region_attributes")
            writeAttributes(w, member.json, carried, label);
        else
            w.raw(member.json);
    }
    w.endObject();
}

class CarriedViaWriter {
public:
    CarriedViaWriter(const Workspace& ws, const CarriedDocument& file) : ws_(ws), file_(file) {}

    std::string document()
    {
        // An empty entriesMember means the document is the entries object itself. Otherwise the
        // member whose kept text is empty is where the entries go.
        if (file_.entriesMember.empty()) {
            writeEntries();
        } else {
            w_.beginObject();
            for (const CarriedMember& member : file_.members) {
                w_.key(member.key);
                if (member.json.empty())
                    writeEntries();
                else
                    w_.raw(member.json);
            }
            w_.endObject();
        }
        return w_.takeLine();
    }

private:
    void writeEntries()
    {
        const ImageNames names(ws_.images);
        std::set<std::string> written;
        w_.beginObject();
        for (const CarriedEntry& entry : file_.entries) {
            // An entry with no image, or one whose image is not open (a negative index), is
            // written as read, or as "{}" when no text was kept.
            const int32_t image = entry.image.empty() ? -1 : names.indexOf(entry.image);
            w_.key(entry.key);
            if (image < 0) {
                w_.raw(entry.json.empty() ? "{}" : entry.json);
                continue;
            }
            // Records the image so that the last loop writes only images the file did not list.
            written.insert(entry.image);
            // at throws when entryOf has no record for an image an entry names.
            writeEntry(static_cast<std::size_t>(image), file_.entryOf.at(entry.image));
        }
        // Images missing from the file follow the file's entries, in workspace order.
        for (std::size_t i = 0; i < ws_.images.size(); ++i)
            if (!written.contains(ws_.images[i]))
                writeViaEntry(w_, ws_, i, imageFileSize(ws_, i));
        w_.endObject();
    }

    void writeEntry(std::size_t image, const CarriedFile& entry)
    {
        w_.beginObject();
        for (const CarriedMember& member : entry.members) {
            w_.key(member.key);
            // A regions member kept as "[]" selects array form; any other text writes the regions
            // as an object keyed by name.
            if (member.key == "regions")
                writeRegions(image, entry, member.json == "[]");
            else
                w_.raw(member.json);
        }
        w_.endObject();
    }

    bool fromFile(const std::shared_ptr<const CarriedShape>& carried) const
    {
        // Matches by document identity, so shapes carried from another document, or from none, are
        // written as new regions.
        return carried && carried->document.get() == &file_;
    }

    void writeRegions(std::size_t image, const CarriedFile& entry, bool asArray)
    {
        constexpr std::size_t madeHere = std::numeric_limits<std::size_t>::max();
        std::vector<Placed> placed;
        // Points, then rectangles, then polygons. The stable sort keeps this order among new
        // regions, which all share madeHere.
        for (const tpoint_& p : ws_.pointsImages[image].points) {
            if (fromFile(p.carried))
                placed.push_back({p.carried->order, [&p](JsonWriter& w) {
                                      writeCarriedRegion(w, *p.carried, {p.classe, std::nullopt}, {p.point},
                                                         [&p](JsonWriter& out) { writeViaPointShape(out, p.point); });
                                  }});
            else
                placed.push_back({madeHere, [&p](JsonWriter& w) { writeViaPointRegion(w, p); }});
        }
        for (const trectangle& r : ws_.rectangles[image].rectangles) {
            if (fromFile(r.carried))
                placed.push_back({r.carried->order, [&r](JsonWriter& w) {
                                      writeCarriedRegion(w, *r.carried, {r.classe, r.proposal}, {r.topleft, r.bottomright},
                                                         [&r](JsonWriter& out) { writeViaRectangleShape(out, r); });
                                  }});
            else
                placed.push_back({madeHere, [&r](JsonWriter& w) { writeViaRectangleRegion(w, r); }});
        }
        for (const tpolygon& p : ws_.imagesContent[image].polygones) {
            if (fromFile(p.carried))
                placed.push_back({p.carried->order, [&p](JsonWriter& w) {
                                      writeCarriedRegion(w, *p.carried, {p.classe, p.proposal}, p.points,
                                                         [&p](JsonWriter& out) { writeViaPolygonShape(out, p.points); });
                                  }});
            else
                placed.push_back({madeHere, [&p](JsonWriter& w) { writeViaPolygonRegion(w, p); }});
        }
        for (const auto& other : entry.otherShapes)
            placed.push_back({other.first, [&text = other.second](JsonWriter& w) { w.raw(text); }});
        // A stable sort keeps new regions in the order they were added and leaves read regions in
        // file order.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });

        if (asArray) {
            w_.beginArray();
            for (const Placed& region : placed)
                region.write(w_);
            w_.endArray();
            return;
        }
        // Regions read keep their names; those made here take the first numbers no other has.
        const std::set<std::string> used(entry.regionKeys.begin(), entry.regionKeys.end());
        std::size_t next = 0;
        w_.beginObject();
        for (const Placed& region : placed) {
            // Example: read keys "0", "1" and "3" with two new regions. next skips "0" and "1" to
            // give "2", then skips "3" to give "4".
            if (region.order < entry.regionKeys.size()) {
                w_.key(entry.regionKeys[region.order]);
            } else {
                while (used.contains(std::to_string(next)))
                    ++next;
                w_.key(std::to_string(next++));
            }
            region.write(w_);
        }
        w_.endObject();
    }

    // References only: the workspace and the carried document must outlive the writer.
    const Workspace& ws_;
    const CarriedDocument& file_;
    JsonWriter w_;
};

}  // namespace

std::string carriedViaDocument(const Workspace& ws, const CarriedDocument& file)
{
    return CarriedViaWriter(ws, file).document();
}

}  // namespace tracewell
