#pragma once
// The Ui port on the screen: message boxes captioned with the product name, the platform's file
// and folder dialogs, the progress line of the main window.

#include "foundations/ui.hpp"

#include <functional>

#include <QString>

class QWidget;

namespace tracewell {

class ClassChooserDialog;
class ClassConversionDialog;
class ClassDialog;

class WarningsDialog;
struct Workspace;

class QtUi : public Ui {
public:
    struct Hooks {
        std::function<void()> repaint;                       // the workspace changed
        std::function<void(const std::string&)> progress;   // "" ends the progress display
    };

    QtUi(QWidget* parent, const Workspace& ws, Hooks hooks);

    void message(const std::string& text) override;
    void error(const std::string& text) override;
    void warning(const std::string& text) override;
    bool confirm(const std::string& text) override;
    std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> pickFolder(const std::filesystem::path& preset) override;
    ClassAnswer askClass(const ClassRequest& request) override;
    std::optional<ConversionAnswer> askClassConversion(const ConversionRequest& request) override;
    std::optional<std::string> chooseClass(const std::vector<std::string>& classes) override;
    std::optional<std::size_t> chooseOne(const std::string& question, const std::vector<std::string>& choices) override;
    void showWarnings(const std::vector<std::string>& lines) override;
    void progress(const std::string& text) override;
    void waiting(const std::string& text) override;
    void repaint() override;

private:
    QWidget* parent_;
    const Workspace& ws_;
    Hooks hooks_;
    WarningsDialog* warnings_ = nullptr;  // made once, at the first warnings
    // The class dialogs, likewise made on first use.
    ClassDialog* classDialog_ = nullptr;
    ClassConversionDialog* conversionDialog_ = nullptr;
    ClassChooserDialog* chooserDialog_ = nullptr;
};

// The caption of every message box and dialog of the program.
inline const char* const productName = "Zorvane";

// Messages break lines with a lone carriage return; a Qt label wants a line feed.
QString boxText(const std::string& text);

}  // namespace tracewell
