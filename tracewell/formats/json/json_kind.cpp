/*
 * Classifies a parsed JSON root by its top-level members, and builds the hint that names the
 * matching import when another import refused that file.
 */
#include "formats/json/json_kind.hpp"

#include "foundations/texts.hpp"

namespace tracewell {

JsonKind recognisedKind(const rapidjson::Value& root)
{
    if (!root.IsObject())
        return JsonKind::Unknown;
    // COCO is tested first, so an object holding "images", "annotations" and "shapes" counts as
    // COCO.
    if (root.HasMember("images") && root.HasMember("annotations"))
        return JsonKind::Coco;
    if (root.HasMember("shapes"))
        return JsonKind::LabelMe;
    // A VIA file is not told apart: the COCO imports read it as holding nothing, without refusing it.
    return JsonKind::Unknown;
}

std::string otherImportHint(JsonKind fileKind, JsonKind importKind, int32_t langue)
{
    if (fileKind == importKind)
        return {};
    const auto quoted = [langue](Text caption) {
        // Language 0 quotes menu names with guillemets and joins them with " ou "; any other value
        // uses straight quotes and " or ".
        return langue == 0 ? "« " + tr(caption, langue) + " »" : "\"" + tr(caption, langue) + "\"";
    };
    const std::string either = langue == 0 ? " ou " : " or ";
    switch (fileKind) {
    case JsonKind::Coco:
        return tr(Text::LooksLikeCoco, langue) + " " + quoted(Text::MenuImportCocoPolygons) + either +
               quoted(Text::MenuImportCocoKeypoints) + ".";
    case JsonKind::LabelMe:
        return tr(Text::LooksLikeLabelMe, langue) + " " + quoted(Text::MenuImportLabelMe) + ".";
    // Via and Unknown files get no hint, so the caller appends nothing.
    case JsonKind::Via:
    case JsonKind::Unknown: break;
    }
    return {};
}

}  // namespace tracewell
