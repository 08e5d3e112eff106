#include "desktop/class_colours.hpp"

#include <QSettings>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <unordered_set>

namespace tracewell {

namespace {

const char* const memoryKey = "view/classColours";

// Told apart at a glance on photos of skin, teeth, streets and sky; no blue (the selection) and
// no pure yellow (the highlighted class).
constexpr QRgb distinctColours[] = {
    0xe6194b, 0x3cb44b, 0xf58231, 0x911eb4, 0x46f0f0, 0xf032e6, 0xbcf60c, 0x008080,
    0xfabebe, 0x9a6324, 0x800000, 0xaaffc3, 0x808000, 0xe6beff, 0xffd8b1, 0x000075,
};

}  // namespace

QColor paletteColour(int slot)
{
    constexpr int count = static_cast<int>(std::size(distinctColours));
    if (slot >= 0 && slot < count)
        return QColor(distinctColours[slot]);
    const double hue = std::fmod(std::max(slot, 0) * 137.508, 360.0);
    return QColor::fromHsv(static_cast<int>(hue), 200, 230);
}

ClassColours::ClassColours(QSettings* memory) : memory_(memory)
{
    if (memory_ == nullptr)
        return;
    const QVariantMap remembered = memory_->value(memoryKey).toMap();
    for (auto it = remembered.begin(); it != remembered.end(); ++it)
        slots_[it.key().toStdString()] = it.value().toInt();
}

bool ClassColours::assign(const std::vector<std::string>& folderClasses)
{
    std::unordered_set<int> taken;
    for (const std::string& classe : folderClasses)
        if (const auto known = slots_.find(classe); known != slots_.end())
            taken.insert(known->second);
    bool given = false;
    int next = 0;
    for (const std::string& classe : folderClasses) {
        if (slots_.count(classe) != 0)
            continue;
        while (taken.count(next) != 0)
            ++next;
        slots_[classe] = next;
        taken.insert(next);
        given = true;
    }
    if (given && memory_ != nullptr) {
        QVariantMap remembered;
        for (const auto& [classe, slot] : slots_)
            remembered.insert(QString::fromStdString(classe), slot);
        memory_->setValue(memoryKey, remembered);
    }
    return given;
}

QColor ClassColours::colour(const std::string& classe) const
{
    const auto known = slots_.find(classe);
    if (known != slots_.end())
        return paletteColour(known->second);
    return paletteColour(static_cast<int>(std::hash<std::string>{}(classe) % 64));
}

}  // namespace tracewell
