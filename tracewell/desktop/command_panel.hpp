#pragma once
// The fixed controls of the main window, placed as the program has always placed them: the command
// area along the top (buttons, the action and language selectors, the notes, the progress line)
// and the zoom box over the image list. Every control carries its component name as object name.

class QWidget;

namespace tracewell {

// Fills `panel1` (the command area, 267 pixels high).
void buildCommandPanel(QWidget* panel1);

// Fills `panel3` (the zoom box, 88 pixels high): Label2, SpinEdit1, Label3, Label9.
void buildZoomPanel(QWidget* panel3);

}  // namespace tracewell
