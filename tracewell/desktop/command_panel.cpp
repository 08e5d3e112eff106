/*
 * Builds the command area and the zoom box from fixed positions and object names. Only the widgets
 * the window works with are returned. The notes are made without text and kept by no pointer;
 * captionedPanelControls lists them, with the check box, by object name and caption.
 */
#include "desktop/command_panel.hpp"

#include "desktop/radio_group.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace tracewell {

namespace {

struct Note {
    CaptionedControl control;
    int left;
    int top;
};

constexpr Note notes[] = {
    {{"Label4", Text::Label4Caption}, 543, 5},   {{"Label5", Text::Label5Caption}, 543, 24},
    {{"Label7", Text::Label7Caption}, 543, 81},  {{"Label8", Text::Label8Caption}, 543, 62},
    {{"Label6", Text::Label6Caption}, 576, 43},  {{"Label10", Text::Label10Caption}, 615, 100},
    {{"Label13", Text::Label13Caption}, 248, 248},
};

constexpr CaptionedControl checkBox1Caption{"CheckBox1", Text::CheckBox1Caption};

// Copies of the notes' controls plus the check box, built at compile time; a new note belongs in
// notes and here.
constexpr CaptionedControl captionedControls[] = {
    notes[0].control, notes[1].control, notes[2].control, notes[3].control,
    notes[4].control, notes[5].control, notes[6].control, checkBox1Caption,
};

// Sets name and position only; the widget keeps its default size unless the caller resizes it.
template <typename W>
W* named(W* widget, const char* name, int left, int top)
{
    widget->setObjectName(name);
    widget->move(left, top);
    return widget;
}

}  // namespace

std::span<const CaptionedControl> captionedPanelControls()
{
    return captionedControls;
}

CommandPanel buildCommandPanel(QWidget* panel1)
{
    CommandPanel panel{};
    panel.radioGroup2 = named(new RadioGroup(2, panel1), "RadioGroup2", 15, 9);
    panel.radioGroup2->resize(185, 105);
    // The seven plain actions, then the magnetic and the freehand polygon.
    panel.radioGroup1 = named(new RadioGroup(9, panel1), "RadioGroup1", 206, 9);
    panel.radioGroup1->resize(185, 172);
    panel.buttons = buildCommandButtons(panel1);
    panel.checkBox1 = named(new QCheckBox(panel1), checkBox1Caption.objectName, 1074, 214);
    panel.checkBox1->resize(174, 17);
    // Under Tab the check box comes between the fit button and the first button of the column.
    QWidget::setTabOrder(panel.buttons[static_cast<std::size_t>(CommandButton::ZoomToFit)], panel.checkBox1);
    QWidget::setTabOrder(panel.checkBox1, panel.buttons[static_cast<std::size_t>(CommandButton::DropPolygon)]);
    // No pointer is kept; only the object name reaches these labels later.
    for (const Note& note : notes)
        named(new QLabel(panel1), note.control.objectName, note.left, note.top);
    panel.label11 = named(new QLabel(panel1), "Label11", 977, 71);
    // Copies the label's current font and changes only its size, so the family stays the same.
    QFont progressFont = panel.label11->font();
    progressFont.setPixelSize(19);
    panel.label11->setFont(progressFont);
    // The line lies over the snap button while it shows: opaque, so the progress reads clean.
    panel.label11->setAutoFillBackground(true);
    return panel;
}

ZoomPanel buildZoomPanel(QWidget* panel3)
{
    named(new QLabel("Zoom : ", panel3), "Label2", 8, 5);
    auto* zoom = named(new QSpinBox(panel3), "SpinEdit1", 51, 6);
    zoom->resize(86, 22);
    // Zoom is a percent from 1 to 10000, starting at 50.
    zoom->setRange(1, 10000);
    zoom->setValue(50);
    named(new QLabel("%", panel3), "Label3", 142, 9);
    // The two fixed-text labels are not returned; only the spin box and Label9 are.
    return {zoom, named(new QLabel(panel3), "Label9", 8, 51)};
}

}  // namespace tracewell
