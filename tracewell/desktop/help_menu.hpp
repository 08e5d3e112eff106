#pragma once
// The Help menu: "About Zorvane" (F1), a box with the version and the table of the window's keys;
// the notes on the formats.

#include <QObject>
#include <QString>

#include <cstdint>

namespace tracewell {

class MainWindow;

class HelpMenu : public QObject {
    Q_OBJECT
public:
    explicit HelpMenu(MainWindow& window);

    // The About box, modal, in the window's language.
    void showAbout();
    // The notes of the command area (what each format keeps), for the one-row layout that hides them.
    void showNotes();

private:
    MainWindow& window_;
};

// The command area's notes, a line each.
QString notesText(int32_t langue);

// The About box's text (rich text): name, version, what the program does, the keys.
QString aboutText(int32_t langue);

}  // namespace tracewell
