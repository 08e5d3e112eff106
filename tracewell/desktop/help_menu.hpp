#pragma once
// The Help menu: "About Zorvane" (F1), a box with the version and the table of the window's keys.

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

private:
    MainWindow& window_;
};

// The About box's text (rich text): name, version, what the program does, the keys.
QString aboutText(int32_t langue);

}  // namespace tracewell
