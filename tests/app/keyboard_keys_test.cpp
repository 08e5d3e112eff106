/*
 * Checks the keyboard shortcut list in both languages and the help text built from it. The two
 * lists must match in length, and the digit keys must carry the mode captions. The help text must
 * hold one line per key in list order, with every description starting at the same character
 * column.
 */
#include "app/keyboard_keys.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace tracewell;

namespace {

// The column where the descriptions start, in characters (the French keys hold accents).
std::size_t descriptionColumn(const std::string& line, const std::string& description)
{
    // The description is the line's tail, which the caller has just checked. What comes before it
    // is the keys and the padding.
    const std::string keys = line.substr(0, line.size() - description.size());
    std::size_t characters = 0;
    for (const char c : keys)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
}

}  // namespace

TEST(KeyboardKeys, BothLanguagesListTheSameKeysInTheirOwnWords)
{
    const std::vector<KeyLine> french = keyboardKeys(0);
    const std::vector<KeyLine> english = keyboardKeys(1);
    ASSERT_EQ(french.size(), english.size());
    EXPECT_EQ(english.front().keys, "Ctrl+O");
    EXPECT_EQ(english.front().does, "open an image folder");
    EXPECT_EQ(french.front().does, "ouvrir un dossier d'images");
    // The digits choose the modes in the order of the mode list, with the list's own captions.
    const auto mode = [](const std::vector<KeyLine>& lines, const std::string& key) {
        for (const KeyLine& line : lines)
            if (line.keys == key)
                return line.does;
        return std::string();
    };
    EXPECT_EQ(mode(english, "1"), "Create a polygon");
    EXPECT_EQ(mode(english, "7"), "Select a rectangle");
    EXPECT_EQ(mode(french, "4"), "Créer un point");
    EXPECT_EQ(mode(french, "8"), "Polygone magnétique");
    EXPECT_EQ(mode(english, "9"), "Freehand polygon");
    EXPECT_EQ(mode(french, "10"), "");
}

TEST(KeyboardKeys, HelpTextLinesUpTheDescriptionsInBothLanguages)
{
    for (const int32_t langue : {0, 1}) {
        const std::vector<KeyLine> lines = keyboardKeys(langue);
        std::istringstream text(keyboardHelp(langue));
        std::string line;
        std::size_t column = 0;
        for (const KeyLine& key : lines) {
            ASSERT_TRUE(std::getline(text, line)) << "langue " << langue;
            EXPECT_TRUE(line.starts_with("  " + key.keys + "  ")) << line;
            ASSERT_TRUE(line.ends_with(key.does)) << line;
            const std::size_t at = descriptionColumn(line, key.does);
            // The first line sets the column, and every later line must match it.
            if (column == 0)
                column = at;
            EXPECT_EQ(at, column) << line;
        }
        // No line may follow the last key.
        EXPECT_FALSE(std::getline(text, line)) << "langue " << langue;
    }
}
