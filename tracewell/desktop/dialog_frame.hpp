#pragma once
// What every dialog of the program shares: the product name as caption, a fixed size, no buttons
// in the title bar, the default font at 11 pixels, and a place in the middle of the screen.

#include <QSize>

class QWidget;

namespace tracewell {

void frameAsFixedDialog(QWidget& dialog, QSize clientSize);
void centreOnScreen(QWidget& dialog);

}  // namespace tracewell
