/*
 * Fills a combo box with colour swatches and reads the chosen colour back. The sixteen named
 * colours carry a QColor as item data. The palette roles carry their role number as an int, so
 * colourOf looks the role up in the application palette each time the choice is read, not when the
 * list is filled.
 */
#include "desktop/colour_list.hpp"

#include <QApplication>
#include <QComboBox>
#include <QMetaEnum>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

namespace tracewell {

namespace {

struct NamedColour {
    const char* name;
    QRgb rgb;
};

constexpr NamedColour standardColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},    {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF}, {"White", 0xFFFFFF},
};

QIcon swatch(const QColor& colour)
{
    QPixmap picture(16, 12);
    picture.fill(colour);
    // The temporary QPainter draws the outline with its default pen and is gone before the pixmap
    // is returned; the rectangle is shrunk by one so its right and bottom edges fall inside the 16
    // by 12 picture.
    QPainter(&picture).drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

// An item holds either a fixed colour or a palette role, told apart by the data's type.
QColor colourOf(const QVariant& data)
{
    if (data.typeId() == QMetaType::Int)
        return QApplication::palette().color(static_cast<QPalette::ColorRole>(data.toInt()));
    return data.value<QColor>();
}

}  // namespace

void fillColourList(QComboBox& list, const QString& chosen)
{
    list.clear();
    for (const NamedColour& colour : standardColours)
        list.addItem(swatch(QColor(colour.rgb)), colour.name, QColor(colour.rgb));
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int i = 0; i < roles.keyCount(); ++i) {
        const int role = roles.value(i);
        // NoRole and the NColorRoles count are keys of the enum but name no palette colour.
        if (role >= QPalette::NColorRoles || role == QPalette::NoRole)
            continue;
        list.addItem(swatch(colourOf(role)), roles.key(i), role);
    }
    // findText gives -1 for an unknown name; max turns that into 0, so Black is chosen.
    list.setCurrentIndex(std::max(0, list.findText(chosen)));
}

Rgb chosenColour(const QComboBox& list)
{
    const QColor colour = colourOf(list.currentData());
    return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
            static_cast<uint8_t>(colour.blue())};
}

}  // namespace tracewell
