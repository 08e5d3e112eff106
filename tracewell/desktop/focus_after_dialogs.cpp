/*
 * Installs an application-wide event filter. Whenever a QDialog with a parent is hidden, it
 * schedules a reactivation of the parent's top-level window, which happens only if no window is
 * active by then. The filter only watches and passes every event on unchanged.
 */
#include "desktop/focus_after_dialogs.hpp"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace tracewell {

FocusAfterDialogs::FocusAfterDialogs(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool FocusAfterDialogs::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = event->type() == QEvent::Hide ? qobject_cast<QDialog*>(watched) : nullptr;
    QWidget* opener = dialog != nullptr && dialog->parentWidget() != nullptr ? dialog->parentWidget()->window() : nullptr;
    if (opener != nullptr) {
        // Once the dialog's own close has run: only when nothing took the focus meanwhile.
        QTimer::singleShot(0, opener, [opener = QPointer<QWidget>(opener)] {
            if (opener && opener->isVisible() && QApplication::activeWindow() == nullptr)
                opener->activateWindow();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tracewell
