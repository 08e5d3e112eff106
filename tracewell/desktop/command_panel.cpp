#include "desktop/command_panel.hpp"

#include "desktop/radio_group.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace tracewell {

namespace {

struct Box {
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

// The command buttons in their order on the panel; captions come with the language. Button9 and
// Button10 stand clear of Button22's end, which they used to cover.
constexpr Box commandButtons[] = {
    {"Button11", 15, 120, 171, 25},  {"Button12", 15, 152, 171, 25},  {"Button25", 15, 183, 163, 25},
    {"Button23", 15, 214, 105, 25},  {"Button19", 184, 183, 218, 25}, {"Button24", 184, 214, 313, 25},
    {"Button3", 408, 0, 129, 25},    {"Button4", 408, 31, 129, 25},   {"Button5", 408, 62, 129, 25},
    {"Button6", 408, 93, 201, 25},   {"Button8", 408, 124, 177, 25},  {"Button22", 408, 155, 230, 25},
    {"Button20", 408, 183, 233, 25}, {"Button26", 503, 214, 138, 25}, {"Button9", 608, 124, 169, 25},
    {"Button21", 647, 183, 201, 25}, {"Button27", 647, 214, 234, 25}, {"Button10", 783, 124, 129, 25},
    {"Button31", 854, 183, 187, 25}, {"Button28", 887, 214, 173, 25},
};

struct ZoomPreset {
    Box box;
    const char* caption;
};

constexpr ZoomPreset zoomPresets[] = {
    {{"Button29", 942, 135, 40, 25}, "10%"},  {{"Button30", 989, 135, 40, 25}, "35%"},
    {{"Button13", 1036, 135, 40, 25}, "25%"}, {{"Button14", 1089, 133, 40, 25}, "50%"},
    {{"Button17", 1132, 133, 40, 25}, "75%"}, {{"Button15", 1177, 133, 40, 25}, "100%"},
    {{"Button16", 1225, 133, 40, 25}, "150%"}, {{"Button18", 1273, 133, 40, 25}, "250%"},
};

constexpr Box laterButtons[] = {
    {"Button32", 1047, 183, 201, 25}, {"Button7", 1060, 97, 245, 25}, {"Button33", 1256, 183, 57, 25},
};

constexpr Box notes[] = {
    {"Label4", 543, 5, 0, 0}, {"Label5", 543, 24, 0, 0}, {"Label7", 543, 81, 0, 0}, {"Label8", 543, 62, 0, 0},
    {"Label6", 576, 43, 0, 0}, {"Label10", 615, 100, 0, 0}, {"Label13", 248, 248, 0, 0},
};

template <typename W>
W* place(W* widget, const Box& box)
{
    widget->setObjectName(box.name);
    if (box.width > 0)
        widget->setGeometry(box.left, box.top, box.width, box.height);
    else
        widget->move(box.left, box.top);
    return widget;
}

QPushButton* button(QWidget* parent, const Box& box)
{
    auto* pushButton = place(new QPushButton(parent), box);
    pushButton->setAutoDefault(false);
    return pushButton;
}

}  // namespace

void buildCommandPanel(QWidget* panel1)
{
    place(new RadioGroup(2, panel1), {"RadioGroup2", 15, 9, 185, 105});
    // The seven plain actions, then the magnetic and the freehand polygon.
    place(new RadioGroup(9, panel1), {"RadioGroup1", 206, 9, 185, 172});
    for (const Box& box : commandButtons)
        button(panel1, box);
    for (const ZoomPreset& preset : zoomPresets)
        button(panel1, preset.box)->setText(preset.caption);
    for (const Box& box : laterButtons)
        button(panel1, box);
    place(new QCheckBox(panel1), {"CheckBox1", 1074, 214, 174, 17});
    button(panel1, {"Button1", 1169, 9, 145, 25});
    button(panel1, {"Button2", 1169, 43, 145, 25})->setDefault(true);
    button(panel1, {"SnapButton", 1169, 71, 145, 24});
    for (const Box& box : notes)
        place(new QLabel(panel1), box);
    auto* label11 = place(new QLabel(panel1), {"Label11", 977, 71, 0, 0});
    QFont progressFont = label11->font();
    progressFont.setPixelSize(19);
    label11->setFont(progressFont);
}

void buildZoomPanel(QWidget* panel3)
{
    place(new QLabel("Zoom : ", panel3), {"Label2", 8, 5, 0, 0});
    auto* zoom = place(new QSpinBox(panel3), {"SpinEdit1", 51, 6, 86, 22});
    zoom->setRange(1, 10000);
    zoom->setValue(50);
    place(new QLabel("%", panel3), {"Label3", 142, 9, 0, 0});
    place(new QLabel(panel3), {"Label9", 8, 51, 0, 0});
}

}  // namespace tracewell
