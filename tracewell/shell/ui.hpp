#pragma once
// The port through which a core command talks to whoever drives it: the Qt window, the batch
// front end, or a scripted fake in the tests. A command never opens a window itself.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct FileDialogRequest {
    std::string title;
    std::string filter;       // e.g. "JSON (*.json)"
    std::string defaultName;  // preset file name of a save dialog
    std::filesystem::path initialFolder;
};

class Ui {
public:
    virtual ~Ui() = default;

    virtual void message(const std::string& text) = 0;  // information (modal box, then go on)
    virtual void error(const std::string& text) = 0;    // a failure the command stops on
    virtual bool confirm(const std::string& text) = 0;  // OK / Cancel

    virtual std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> pickFolder(const std::filesystem::path& preset) = 0;

    virtual void showWarnings(const std::vector<std::string>& lines) = 0;
    virtual void progress(const std::string& text) = 0;  // long work: show it, keep the window alive
    virtual void repaint() = 0;                          // the workspace changed
};
