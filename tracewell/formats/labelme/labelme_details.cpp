/*
 * Builds a one-line summary of the LabelMe members a shape carries: its group id, a non-empty
 * description in quotes and the names of its true flags, labelled with texts from tr in the
 * language langue and joined by ", ".
 */
#include "formats/labelme/labelme_details.hpp"

#include "formats/json/json_reader.hpp"
#include "foundations/texts.hpp"

namespace tracewell {

namespace {

// The member's value, parsed; null when it does not parse (it was written by us, so it does).
std::string detailOf(const CarriedMember& member, int32_t langue)
{
    if (member.json.empty())
        return {};
    // Each member's value is parsed again from its stored JSON text on every call.
    const ParsedJson value(member.json);
    const rapidjson::Value& v = value.root();
    if (member.key == "group_id" && !v.IsNull())
        return tr(Text::ShapeGroup, langue) + " " + textForm(v);
    if (member.key == "description" && v.IsString() && v.GetStringLength() > 0)
        return "\"" + textForm(v) + "\"";
    if (member.key != "flags" || !v.IsObject())
        return {};
    std::string set;
    // Example: {"a":true,"b":false,"c":true} gives "a, c" after the ShapeFlags text; a flag that
    // is 1 rather than true is left out.
    for (const auto& flag : v.GetObject())
        if (flag.value.IsTrue())
            set += (set.empty() ? "" : ", ") + std::string(nameOf(flag));
    return set.empty() ? std::string() : tr(Text::ShapeFlags, langue) + set;
}

}  // namespace

std::string labelMeDetails(const CarriedShape* carried, int32_t langue)
{
    // A null shape, or one whose document is set, gets no details.
    if (!carried || carried->document)
        return {};
    std::string details;
    for (const CarriedMember& member : carried->members) {
        const std::string detail = detailOf(member, langue);
        // Members with nothing to show add no separator.
        if (!detail.empty())
            details += (details.empty() ? "" : ", ") + detail;
    }
    return details;
}

}  // namespace tracewell
