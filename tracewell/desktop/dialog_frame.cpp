/*
 * Gives every dialog the same fixed frame and a centred place. centreOnScreen reads the dialog's
 * current size, so it belongs after frameAsFixedDialog has fixed that size.
 */
#include "desktop/dialog_frame.hpp"

#include "desktop/qt_ui.hpp"

#include <QFont>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tracewell {

void frameAsFixedDialog(QWidget& dialog, QSize clientSize)
{
    dialog.setWindowTitle(productName);
    // CustomizeWindowHint together with only WindowTitleHint keeps the title bar but takes away
    // its buttons.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setFixedSize(clientSize);
    QFont font = dialog.font();
    font.setPixelSize(11);
    dialog.setFont(font);
}

void centreOnScreen(QWidget& dialog)
{
    // A dialog with no screen keeps its place.
    if (const QScreen* screen = dialog.screen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
}

}  // namespace tracewell
