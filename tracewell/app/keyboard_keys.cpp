/*
 * Builds the window's key table in one language and lays it out as aligned text. keyboardKeys
 * lists fixed shortcuts, then one digit key per action mode, then the drawing and view keys, each
 * text taken through tr. keyboardHelp pads every key column to the widest entry, measured in
 * characters, not bytes.
 */
#include "app/keyboard_keys.hpp"

#include "foundations/texts.hpp"

#include <algorithm>

namespace tracewell {

namespace {

// The digit keys choose the action modes in the order of their list.
constexpr Text actionModes[] = {Text::ModeCreatePolygon, Text::ModeEditPolygon,  Text::ModeSelectPolygon,
                                Text::ModeCreatePoint,   Text::ModeSelectPoint,  Text::ModeAddRectangle,
                                Text::ModeSelectRectangle, Text::MagneticPolygonAction, Text::FreehandPolygonAction};

// Characters, not bytes: the French key names hold accents.
std::size_t displayWidth(const std::string& text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so an accented letter of
    // two bytes counts once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::vector<KeyLine> keyboardKeys(int32_t langue)
{
    // Each translation is fetched per line; nothing is cached between calls.
    const auto text = [langue](Text id) { return tr(id, langue); };
    std::vector<KeyLine> lines{
        {"Ctrl+O", text(Text::KeyOpenFolder)},
        {"Ctrl+I", text(Text::KeyImportVia)},
        {"Ctrl+S", text(Text::KeyExportVia)},
        {"Ctrl+Shift+S", text(Text::KeySaveInPlace)},
        {"Ctrl+Z", text(Text::KeyUndo)},
        {text(Text::KeysRedo), text(Text::KeyRedo)},
        {"Ctrl+D", text(Text::KeyCopyPrevious)},
        {"Ctrl+Shift+L", text(Text::KeySameClass)},
        {text(Text::KeysNextImage), text(Text::KeyNextImage)},
        {text(Text::KeysNextUnlabelled), text(Text::KeyNextUnlabelled)},
    };
    // With nine modes the keys run from "1" to "9"; adding a tenth mode would label it "10".
    for (std::size_t i = 0; i < std::size(actionModes); ++i)
        lines.push_back({std::to_string(i + 1), text(actionModes[i])});
    lines.push_back({text(Text::KeysFinishPolygon), text(Text::KeyFinishPolygon)});
    lines.push_back({text(Text::KeysRemoveAnchor), text(Text::KeyRemoveAnchor)});
    lines.push_back({"E", text(Text::KeySnap)});
    lines.push_back({"A", text(Text::KeyAcceptProposal)});
    lines.push_back({text(Text::KeysAcceptImageProposals), text(Text::KeyAcceptImageProposals)});
    lines.push_back({text(Text::KeysZoom), text(Text::KeyZoom)});
    lines.push_back({text(Text::KeysFit), text(Text::KeyFit)});
    lines.push_back({"Ctrl+L", text(Text::KeyClassNames)});
    lines.push_back({text(Text::KeysScroll), text(Text::KeyScroll)});
    lines.push_back({"F1", text(Text::KeyAbout)});
    return lines;
}

std::string keyboardHelp(int32_t langue)
{
    const std::vector<KeyLine> lines = keyboardKeys(langue);
    std::size_t width = 0;
    for (const KeyLine& line : lines)
        width = std::max(width, displayWidth(line.keys));
    std::string text;
    for (const KeyLine& line : lines)
        text += "  " + line.keys + std::string(width + 2 - displayWidth(line.keys), ' ') + line.does + "\n";
    return text;
}

}  // namespace tracewell
