#pragma once
// The port through which a core command talks to whoever drives it: the Qt window, the batch
// front end, or a scripted fake in the tests. A command never opens a window itself.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

struct FileDialogRequest {
    std::string title;
    std::string filter;       // e.g. "JSON (*.json)"
    std::string defaultName;  // preset file name of a save dialog
    std::filesystem::path initialFolder;
};

// A question of the class dialog. The fields keep the names its callers set.
struct ClassRequest {
    bool rect_dialog = false;       // rectangle mode; wins over pointsDialog
    bool pointsDialog = false;      // point mode; polygon mode when both are false
    bool defaut = false;            // asks for a default class of its kind
    std::string classe_par_defaut;  // class to preselect; empty for no preference
    int32_t n_polygones = 0;        // point mode: polygons of the current image
    int32_t poly = 0;               // point mode: 0 the nearest polygon, k the k-th
};

// How an import ended, as text: the closing message ("Importé !" and what was added), one line per
// reason something was left out, and, when the input held annotations and none came in, the text
// of that failure (a front end that runs unattended stops on it).
struct ImportReportText {
    std::string closing;
    std::vector<std::string> leftOut;
    std::string nothingAdded;
};

struct ClassAnswer {
    std::string classe_;  // never empty
    int32_t poly = 0;     // point mode only
};

class Ui {
public:
    virtual ~Ui() = default;

    virtual void message(const std::string& text) = 0;  // information (modal box, then go on)
    virtual void error(const std::string& text) = 0;    // a failure the command stops on
    // A problem the command goes on after (an image it leaves out); a plain box on a screen.
    virtual void warning(const std::string& text) { message(text); }
    virtual bool confirm(const std::string& text) = 0;  // OK / Cancel

    virtual std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> pickFolder(const std::filesystem::path& preset) = 0;

    // The class dialog; it always ends with a class. The caller registers the class in the list of
    // its kind, so that an import that fails leaves the lists as they were.
    virtual ClassAnswer askClass(const ClassRequest& request) = 0;

    virtual void showWarnings(const std::vector<std::string>& lines) = 0;
    // The end of an import: one message box, or, when the reasons make a long list, the warnings
    // dialog with them and then the closing message.
    virtual void importReport(const ImportReportText& report)
    {
        constexpr std::size_t shortList = 6;
        if (report.leftOut.size() > shortList) {
            showWarnings(report.leftOut);
            message(report.closing);
            return;
        }
        std::string text = report.closing;
        for (const std::string& line : report.leftOut)
            text += "\r" + line;
        message(text);
    }
    // Long work: show the text and keep the window alive; an empty text ends the display.
    virtual void progress(const std::string& text) = 0;
    virtual void repaint() = 0;                          // the workspace changed
};

}  // namespace tracewell
