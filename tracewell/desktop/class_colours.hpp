#pragma once
// A colour per class, the same on every image and in every run: a class keeps the colour it was
// first given, remembered in the settings; a class new to the program takes the colour farthest
// from those of the open folder's classes, above all from those it shares an image with.

#include "app/class_colour_choice.hpp"

#include <QColor>

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class QSettings;

namespace tracewell {

// The colour of a palette slot, for a class no colour was given yet: hues spread by the golden angle.
QColor paletteColour(int slot);

class ClassColours {
public:
    // `memory` keeps the colours from one run to the next; null: nothing is remembered.
    explicit ClassColours(QSettings* memory = nullptr);

    // Gives a colour to every class of `folderClasses` that has none, in their order; `sharing`
    // tells, when a colour is to be chosen, which classes appear together on an image. True when
    // one was given.
    bool assign(const std::vector<std::string>& folderClasses,
                const std::function<std::set<ClassPair>()>& sharing = [] { return std::set<ClassPair>(); });
    // A class without a colour (none given yet) takes the colour of its name's hash.
    QColor colour(const std::string& classe) const;

private:
    QSettings* memory_;
    std::unordered_map<std::string, Rgb> colours_;
};

}  // namespace tracewell
