#pragma once
// The view's choices, kept from one run to the next in the program's settings file (not in the
// program folder's "langue.txt", which holds the language only): how shapes are coloured and
// labelled, whether the zoom fits the picture, the classes hidden on the canvas (for this run).

#include "desktop/canvas_overlay.hpp"
#include "desktop/class_colours.hpp"

#include <QObject>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

class QSettings;

namespace tracewell {

struct Workspace;

// The user's settings file of the window; main() passes it, tests keep their own.
std::filesystem::path userSettingsFile();

class ViewOptions : public QObject {
    Q_OBJECT
public:
    // `settingsFile` empty: the defaults, nothing remembered.
    // `compactByDefault`: one row of commands unless the settings say otherwise.
    ViewOptions(const std::filesystem::path& settingsFile, bool compactByDefault, QObject* parent = nullptr);
    ~ViewOptions() override;

    bool classColours() const { return classColours_; }
    bool fillPolygons() const { return fillPolygons_; }
    bool classNames() const { return classNames_; }
    bool fit() const { return fit_; }  // the zoom follows the visible canvas, image after image
    bool classicLayout() const { return classicLayout_; }  // the command area as it always was, not one row
    bool hidden(const std::string& classe) const { return hidden_.count(classe) != 0; }
    // The largest picture a folder opening takes, in megapixels (kept here, the window's one settings file).
    int largestPictureMegapixels() const { return largestPictureMegapixels_; }

    void setClassColours(bool on);
    void setFillPolygons(bool on);
    void setClassNames(bool on);
    void setFit(bool on);
    void setClassicLayout(bool on);
    void setHidden(const std::string& classe, bool hide);
    void setLargestPictureMegapixels(int megapixels);

    // The look of the canvas for the folder's classes; gives new classes their colour.
    ShapeLook look(const Workspace& ws);
    // The colour a class is drawn in (also in the classic look, for the panels).
    QColor colour(const std::string& classe) const { return colours_.colour(classe); }

signals:
    void changed();

private:
    void store(const char* key, bool value);

    std::unique_ptr<QSettings> settings_;
    ClassColours colours_;
    bool classColours_ = true;
    bool fillPolygons_ = true;
    bool classNames_ = true;
    bool fit_ = false;
    int largestPictureMegapixels_ = 250;
    bool classicLayout_ = true;
    std::set<std::string> hidden_;
};

// Every class of the folder once: polygons', then keypoints', then rectangles', in list order.
std::vector<std::string> folderClasses(const Workspace& ws);

}  // namespace tracewell
