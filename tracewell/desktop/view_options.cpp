/*
 * Loads the view choices from an INI file when constructed and writes each boolean back as soon as
 * it is set, then emits changed. Without a file the defaults hold and nothing is written, but
 * changed is still emitted. Hidden classes stay in memory.
 */
#include "desktop/view_options.hpp"

#include "model/workspace.hpp"

#include <QSettings>
#include <QStandardPaths>

#include <unordered_set>

namespace tracewell {

namespace {

std::unique_ptr<QSettings> openSettings(const std::filesystem::path& file)
{
    // An empty path gives no settings object, so every write below checks settings_ for null.
    if (file.empty())
        return nullptr;
    return std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat);
}

}  // namespace

std::filesystem::path userSettingsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(folder.toStdString()) / "tracewell" / "tracewell.conf";
}

ViewOptions::ViewOptions(const std::filesystem::path& settingsFile, bool compactByDefault, QObject* parent)
    : QObject(parent), settings_(openSettings(settingsFile)), colours_(settings_.get()), classicLayout_(!compactByDefault)
{
    if (settings_ == nullptr)
        return;
    // A stored value wins; a missing key keeps the default taken from compactByDefault.
    classicLayout_ = settings_->value("view/classicLayout", classicLayout_).toBool();
    classColours_ = settings_->value("view/classColours.on", true).toBool();
    fillPolygons_ = settings_->value("view/fillPolygons", true).toBool();
    classNames_ = settings_->value("view/classNames", true).toBool();
    fit_ = settings_->value("view/fit", false).toBool();
    const int megapixels = settings_->value("open/largestPictureMegapixels", largestPictureMegapixels_).toInt();
    // A stored zero or negative value is ignored and the default of 250 stays.
    if (megapixels > 0)
        largestPictureMegapixels_ = megapixels;
}

ViewOptions::~ViewOptions() = default;

void ViewOptions::store(const char* key, bool value)
{
    if (settings_ != nullptr) {
        settings_->setValue(key, value);
        settings_->sync();  // at once: a crash keeps the choice
    }
    emit changed();
}

void ViewOptions::setClassColours(bool on)
{
    classColours_ = on;
    store("view/classColours.on", on);
}

void ViewOptions::setFillPolygons(bool on)
{
    fillPolygons_ = on;
    store("view/fillPolygons", on);
}

void ViewOptions::setClassNames(bool on)
{
    classNames_ = on;
    store("view/classNames", on);
}

void ViewOptions::setFit(bool on)
{
    // An unchanged value writes nothing and emits no changed.
    if (fit_ == on)
        return;
    fit_ = on;
    store("view/fit", on);
}

void ViewOptions::setLargestPictureMegapixels(int megapixels)
{
    // Emits no changed, unlike the boolean setters.
    largestPictureMegapixels_ = megapixels;
    if (settings_ != nullptr) {
        settings_->setValue("open/largestPictureMegapixels", megapixels);
        settings_->sync();
    }
}

void ViewOptions::setClassicLayout(bool on)
{
    classicLayout_ = on;
    store("view/classicLayout", on);
}

void ViewOptions::setHidden(const std::string& classe, bool hide)
{
    // Never written to the settings file; a repeated hide or a show of a class not hidden leaves
    // the set as it was.
    if (hide)
        hidden_.insert(classe);
    else
        hidden_.erase(classe);
    emit changed();
}

ShapeLook ViewOptions::look(const Workspace& ws)
{
    ShapeLook look;
    look.classColours = classColours_;
    look.fillPolygons = fillPolygons_;
    look.classNames = classNames_;
    look.hidden = hidden_;
    // Colours are assigned only with class colours on; otherwise look.colours stays empty.
    if (classColours_) {
        const std::vector<std::string> classes = folderClasses(ws);
        colours_.assign(classes, [&ws] { return classesSharingAnImage(ws); });
        for (const std::string& classe : classes)
            look.colours[classe] = colours_.colour(classe).rgb();
    }
    return look;
}

std::vector<std::string> folderClasses(const Workspace& ws)
{
    std::vector<std::string> classes;
    std::unordered_set<std::string> seen;
    // The first occurrence wins: polygons {lip, eye} and keypoints {eye, nose} give lip, eye,
    // nose.
    for (const auto* list : {&ws.classesPolygones, &ws.classesPoints, &ws.classesrectangles})
        for (const std::string& classe : *list)
            if (seen.insert(classe).second)
                classes.push_back(classe);
    return classes;
}

}  // namespace tracewell
