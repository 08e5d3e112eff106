#pragma once
// A colour per class, the same on every image and in every run: a class keeps the palette slot it
// was first given, remembered in the settings; a class new to the program takes the first slot no
// other class of the open folder holds, so the first classes of a folder are told apart.

#include <QColor>

#include <string>
#include <unordered_map>
#include <vector>

class QSettings;

namespace tracewell {

// The colour of a palette slot: distinct, saturated colours that read on photos first (the
// selection's blue and the highlight's yellow left out), then hues spread by the golden angle.
QColor paletteColour(int slot);

class ClassColours {
public:
    // `memory` keeps the slots from one run to the next; null: nothing is remembered.
    explicit ClassColours(QSettings* memory = nullptr);

    // Gives a slot to every class of `folderClasses` that has none, in their order. True when one was given.
    bool assign(const std::vector<std::string>& folderClasses);
    // A class without a slot (none given yet) takes the colour of its name's hash.
    QColor colour(const std::string& classe) const;

private:
    QSettings* memory_;
    std::unordered_map<std::string, int> slots_;
};

}  // namespace tracewell
