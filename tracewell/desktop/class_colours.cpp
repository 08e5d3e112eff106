/*
 * Loads the remembered class colours from the settings at construction, where each may be a colour
 * name or a slot number. `assign` gives colours through `giveColours` only when some folder class
 * has none, then writes every colour back as a "#rrggbb" name, which later runs read through the
 * '#' branch. `colour` falls back to a palette slot taken from the name's hash.
 */
#include "desktop/class_colours.hpp"

#include <QSettings>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tracewell {

namespace {

const char* const memoryKey = "view/classColours";

// Colours given before they were chosen by their difference: the slots of that palette.
constexpr QRgb formerSlots[] = {
    0xe6194b, 0x3cb44b, 0xf58231, 0x911eb4, 0x46f0f0, 0xf032e6, 0xbcf60c, 0x008080,
    0xfabebe, 0x9a6324, 0x800000, 0xaaffc3, 0x808000, 0xe6beff, 0xffd8b1, 0x000075,
};

// A remembered colour: "#rrggbb", or the slot number of an earlier run.
Rgb rememberedColour(const QVariant& value)
{
    const QString text = value.toString();
    // The mask keeps the red, green and blue bytes and drops the alpha that `rgb()` carries.
    if (text.startsWith('#'))
        return QColor(text).rgb() & 0xffffff;
    const int slot = value.toInt();
    if (slot >= 0 && slot < static_cast<int>(std::size(formerSlots)))
        return formerSlots[slot];
    // Slot numbers past the table take the golden-angle palette instead.
    return paletteColour(slot).rgb() & 0xffffff;
}

}  // namespace

QColor paletteColour(int slot)
{
    // Negative slots count as 0. E.g. slot 2: 2 × 137.508 = 275.016, so hue 275; saturation and
    // value stay fixed.
    const double hue = std::fmod(std::max(slot, 0) * 137.508, 360.0);
    return QColor::fromHsv(static_cast<int>(hue), 200, 230);
}

ClassColours::ClassColours(QSettings* memory) : memory_(memory)
{
    if (memory_ == nullptr)
        return;
    const QVariantMap remembered = memory_->value(memoryKey).toMap();
    for (auto it = remembered.begin(); it != remembered.end(); ++it)
        colours_[it.key().toStdString()] = rememberedColour(it.value());
}

bool ClassColours::assign(const std::vector<std::string>& folderClasses,
                          const std::function<std::set<ClassPair>()>& sharing)
{
    // An empty folder list counts as all known, so nothing is given and nothing is written.
    const bool allKnown = std::all_of(folderClasses.begin(), folderClasses.end(),
                                      [this](const std::string& classe) { return colours_.count(classe) != 0; });
    if (allKnown)
        return false;
    // `sharing` is called only here, once some class actually needs a colour.
    giveColours(folderClasses, colours_, sharing());
    if (memory_ != nullptr) {
        QVariantMap remembered;
        for (const auto& [classe, colour] : colours_)
            remembered.insert(QString::fromStdString(classe), QColor(colour).name());
        memory_->setValue(memoryKey, remembered);
    }
    return true;
}

QColor ClassColours::colour(const std::string& classe) const
{
    const auto known = colours_.find(classe);
    if (known != colours_.end())
        return QColor(known->second);
    // Unknown classes map to slots 0 to 63 and are not stored, so each call gives the same colour
    // within a run.
    return paletteColour(static_cast<int>(std::hash<std::string>{}(classe) % 64));
}

}  // namespace tracewell
