#pragma once
// Answers the modal dialogs a command opens, in the order the test expects them, from inside
// their own event loops, and keeps what they showed.

#include <QString>

#include <ostream>
#include <QList>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>

class QWidget;

namespace tracewell {

class DialogScript {
public:
    DialogScript();

    // A file or folder dialog: `path` is chosen. Its name filters and preset name are kept.
    DialogScript& choosePath(const std::filesystem::path& path);
    DialogScript& cancelPathDialog();
    // A message box: its text is kept, then OK.
    DialogScript& acceptMessage();
    // A question box: its text is kept, then Cancel.
    DialogScript& declineMessage();
    // A question box: its text is kept, then OK.
    DialogScript& confirmMessage();
    // A message box with that standard button: its text is kept, then the button is clicked.
    DialogScript& clickInBox(int button);
    // The class question: `name` is typed or chosen.
    DialogScript& answerClass(const QString& name);
    // The dialog of that object name: `act` does what the user does in it.
    DialogScript& inDialog(const QString& objectName, std::function<void(QWidget&)> act);

    // True once every step ran and no other dialog showed; the event loop runs meanwhile, for at
    // most 60 s.
    bool finished();

    QStringList messages;
    QStringList nameFilters;
    QStringList presetNames;  // the file name a save dialog proposed
    QStringList unexpected;   // dialogs no step expected, closed at once

private:
    // A step answers the dialog shown and returns true, or returns false: not the dialog it expects.
    DialogScript& then(std::function<bool(QWidget&)> step);
    void poll();
    void noteUnexpected(QWidget& shown);

    std::deque<std::function<bool(QWidget&)>> steps_;
    QList<QWidget*> acting_;  // dialogs a step is answering right now
    QTimer timer_;
};

}  // namespace tracewell

// Readable Qt strings in the tests' failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
