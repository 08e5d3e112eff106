#pragma once
// Gives the keyboard back to the window a dialog was opened from once the dialog closes. A window
// manager does this by itself; without one (a bare X server, a kiosk) the keys that follow a class
// dialog reached no window, and Page Down or Ctrl+S after a polygon did nothing.

#include <QObject>

namespace tracewell {

class FocusAfterDialogs : public QObject {
    Q_OBJECT
public:
    explicit FocusAfterDialogs(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tracewell
