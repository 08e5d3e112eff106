#pragma once
// The desktop program's command line:
//   tracewell [--lang fr|en] [--default-point-class NAME] [--default-polygon-class NAME]
//             [IMAGE_FOLDER [VIA_FILE]]

#include "app/default_class_answers.hpp"
#include "desktop/main_window.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tracewell {

struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DesktopArguments {
    bool help = false;
    bool version = false;
    std::optional<int32_t> langue;      // --lang: this run's language, over "langue.txt"
    std::filesystem::path imageFolder;  // empty: start with no folder
    std::filesystem::path viaFile;      // empty: no import
    DefaultClasses defaults;            // the VIA import's answers for regions without a class
};

// Throws CommandLineError naming what does not fit the usage.
DesktopArguments parseDesktopArguments(const std::vector<std::string>& args);

// What the window opens at start. A photo given in place of a folder (a file manager's "Open with",
// the desktop entry's %f) opens its folder on that photo.
StartupRequest startupRequest(const DesktopArguments& arguments);

// --help: the usage, the options and the keys.
std::string desktopUsage();

}  // namespace tracewell
