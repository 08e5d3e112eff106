#pragma once
// The mouse wheel over a scroll box: each wheel event scrolls the system's number of lines per
// notch, 8 pixels a line, up or down, whatever the size of its delta; it never scrolls sideways.
// With Ctrl held, the box may zoom instead (the canvas does, around the cursor).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

namespace tracewell {

inline constexpr int wheelLinePixels = 8;

class WheelLines : public QObject {
public:
    using Zoom = std::function<void(QPoint viewportPos, int delta)>;

    // Watches `area`'s viewport (and so every widget inside it).
    WheelLines(QAbstractScrollArea* area, Zoom zoom = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea* area_;
    // Compared with the watched object instead of asking area_ for it: the viewport still sends
    // events while the area is half destroyed, when area_ is no scroll area any more.
    QPointer<QWidget> viewport_;
    Zoom zoom_;
};

}  // namespace tracewell
