#pragma once
// Answers a modal dialog from inside its own event loop: `act` runs once the dialog of that
// object name is the active modal widget.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tracewell {

inline void whenModalShows(const QString& objectName, std::function<void(QWidget&)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, objectName, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != objectName)
            return;
        poll->stop();
        poll->deleteLater();
        act(*modal);
    });
    poll->start(10);
}

}  // namespace tracewell
