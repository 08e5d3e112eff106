#pragma once
// The fixed controls of the main window, placed as the program has always placed them: the command
// area along the top (buttons, the action and language selectors, the notes, the progress line)
// and the zoom box over the image list. Every control carries its component name as object name.

#include "desktop/command_buttons.hpp"
#include "editing/editing_context.hpp"
#include "foundations/texts.hpp"

#include <span>

class QCheckBox;
class QLabel;
class QSpinBox;
class QWidget;

namespace tracewell {

class RadioGroup;

// The controls of the command area the window works with.
struct CommandPanel {
    RadioGroup* radioGroup1;  // the action selector: its item is the action mode
    RadioGroup* radioGroup2;  // the language selector: French, English
    CommandButtons buttons;
    QCheckBox* checkBox1;     // shows the keypoints' class names on the canvas
    QLabel* label11;          // the progress line of long work
};

// Fills `panel1` (the command area, 267 pixels high).
CommandPanel buildCommandPanel(QWidget* panel1);

// The controls of the zoom box the window works with.
struct ZoomPanel {
    QSpinBox* spinEdit1;  // the zoom percent
    QLabel* label9;       // "Image : n / count"
};

// Fills `panel3` (the zoom box, 88 pixels high): Label2, SpinEdit1, Label3, Label9.
ZoomPanel buildZoomPanel(QWidget* panel3);

// The captions of the action selector's items, by action mode.
constexpr Text actionModeCaptions[actionModeCount] = {
    Text::ModeCreatePolygon, Text::ModeEditPolygon,     Text::ModeSelectPolygon,     Text::ModeCreatePoint,
    Text::ModeSelectPoint,   Text::ModeAddRectangle,    Text::ModeSelectRectangle,   Text::MagneticPolygonAction,
    Text::FreehandPolygonAction,
};

// A control of the command area whose caption follows the language.
struct CaptionedControl {
    const char* objectName;
    Text caption;
};

// The notes and the check box of the command area, with their captions.
std::span<const CaptionedControl> captionedPanelControls();

}  // namespace tracewell
