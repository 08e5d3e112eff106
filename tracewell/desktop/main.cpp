// The desktop program: the main window over the annotation core.
#include "app/version.hpp"
#include "desktop/command_line.hpp"
#include "desktop/main_window.hpp"
#include "desktop/view_options.hpp"

#include <QApplication>
#include <QIcon>

#include <cstdlib>
#include <iostream>

namespace {

// Without a display Qt would abort; say it plainly instead.
bool displayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// On a real display Qt's D-Bus thread leaves libdbus's read buffer of the session bus for the
// process's end (Qt never calls dbus_shutdown). None of our code is on that stack; every other leak
// is still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv)
{
    using namespace tracewell;
    DesktopArguments arguments;
    try {
        arguments = parseDesktopArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CommandLineError& e) {
        std::cerr << "tracewell: " << e.what() << "\nRun \"tracewell --help\" for the usage.\n";
        return 2;
    }
    if (arguments.help) {
        std::cout << desktopUsage();
        return 0;
    }
    if (arguments.version) {
        std::cout << versionText("tracewell");
        return 0;
    }
    if (!displayAvailable()) {
        std::cerr << "tracewell: no display to open the window on (DISPLAY is not set).\n"
                     "Start it from a desktop session, or use tracewell-batch for work without a screen.\n";
        return 1;
    }

    QApplication app(argc, argv);
    // The desktop entry's name and icon, for the window's icon and the task bar.
    QApplication::setApplicationVersion(QString::fromStdString(programVersion()));
    QApplication::setDesktopFileName("tracewell");
    QApplication::setWindowIcon(QIcon::fromTheme("tracewell"));
    MainWindow window(MainWindowOptions{{}, arguments.langue, {}, userSettingsFile(), std::chrono::milliseconds(1000), true});
    if (!arguments.imageFolder.empty())
        window.openAtStartup(startupRequest(arguments));
    window.showMaximized();
    return app.exec();
}
