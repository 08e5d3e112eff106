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
    // What the dialog shows: the existing classes of the asked kind, the polygon class remembered
    // from the last finished polygon (a second preselection key in polygon mode), the language.
    std::vector<std::string> classes;
    std::string derniere_classe_polygone;  // the class of the last finished polygon
    int32_t langue = 0;                    // 0 French, otherwise English
};

// How an import ended, as text: the closing message ("Importé !" and what was added), one line per
// reason something was left out, and, when the input held annotations and none came in, the text
// of that failure, which is then the closing message too (a front end that runs unattended stops on it).
struct ImportReportText {
    std::string closing;
    std::vector<std::string> leftOut;
    std::string nothingAdded;
};

struct ClassAnswer {
    std::string classe_;  // never empty
    int32_t poly = 0;     // point mode only
};

// The class conversion question: which existing class of a kind becomes which new class.
struct ConversionRequest {
    bool rect_dialog2 = false;   // rectangle classes; wins over pointsDialog2
    bool pointsDialog2 = false;  // point classes; polygon classes when both are false
    std::vector<std::string> classes;  // the existing classes of that kind
    int32_t langue = 0;  // 0 French, otherwise English
};

struct ConversionAnswer {
    std::string oldClass;  // one of the request's classes
    std::string newClass;  // as typed; the conversion trims it
};

// How a dataset export splits the images: the share kept for validation, and the seed that picks
// them (the same seed and images give the same split).
struct DatasetSplit {
    double valFraction = 0.2;
    uint64_t seed = 0;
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
    // The class conversion dialog; std::nullopt when cancelled. A front end without a screen
    // has nobody to ask and cancels.
    virtual std::optional<ConversionAnswer> askClassConversion(const ConversionRequest&) { return std::nullopt; }
    // The class chooser over `classes`, opening on its first entry; std::nullopt when cancelled
    // (`ok` false). OK on an empty list gives the empty class.
    virtual std::optional<std::string> chooseClass(const std::vector<std::string>&) { return std::nullopt; }

    // One of `choices`, by its position; std::nullopt when cancelled. A front end without a
    // screen has nobody to ask and cancels.
    virtual std::optional<std::size_t> chooseOne(const std::string&, const std::vector<std::string>&)
    {
        return std::nullopt;
    }

    // The split of a dataset export; the window asks nothing and takes the usual one.
    virtual DatasetSplit datasetSplit() { return {}; }

    virtual void showWarnings(const std::vector<std::string>& lines) = 0;
    // The end of an import: one message box, or, when the reasons make a long list, the warnings
    // dialog with them and then the closing message.
    virtual void importReport(const ImportReportText& report)
    {
        constexpr std::size_t shortList = 6;
        if (report.leftOut.size() > shortList) {
            showWarnings(report.leftOut);
            if (report.nothingAdded.empty())
                message(report.closing);
            else
                error(report.closing);
            return;
        }
        std::string text = report.closing;
        for (const std::string& line : report.leftOut)
            text += "\r" + line;
        if (report.nothingAdded.empty())
            message(text);
        else
            error(text);
    }
    // Long work: show the text and keep the window alive; an empty text ends the display.
    virtual void progress(const std::string& text) = 0;
    // Work going on on another thread, asked again and again until it ends (then with ""): a window
    // shows the text and keeps painting; a front end without one has nothing to show.
    virtual void waiting(const std::string&) {}
    virtual void repaint() = 0;                          // the workspace changed
};

}  // namespace tracewell
