#pragma once
// A Ui that answers the folder, file and class dialogs from presets, as a command line does, and
// passes everything else (messages, warnings, progress, repaint) on to the Ui it wraps.

#include "app/default_class_answers.hpp"
#include "foundations/ui.hpp"

namespace tracewell {

class PresetDialogsUi : public Ui {
public:
    struct Presets {
        std::optional<std::filesystem::path> folder;  // the answer of every folder dialog
        std::optional<std::filesystem::path> file;    // the answer of every file dialog
        DefaultClasses classes;                       // the answers of the class dialog
    };

    PresetDialogsUi(Ui& inner, Presets presets) : inner_(inner), presets_(std::move(presets)) {}

    void message(const std::string& text) override { inner_.message(text); }
    void error(const std::string& text) override { inner_.error(text); }
    void warning(const std::string& text) override { inner_.warning(text); }
    bool confirm(const std::string& text) override { return inner_.confirm(text); }
    std::optional<std::filesystem::path> openFile(const FileDialogRequest&) override { return presets_.file; }
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest&) override { return presets_.file; }
    std::optional<std::filesystem::path> pickFolder(const std::filesystem::path&) override { return presets_.folder; }
    ClassAnswer askClass(const ClassRequest& request) override { return answerWithDefaults(request, presets_.classes); }
    void showWarnings(const std::vector<std::string>& lines) override { inner_.showWarnings(lines); }
    void progress(const std::string& text) override { inner_.progress(text); }
    void repaint() override { inner_.repaint(); }

private:
    Ui& inner_;
    Presets presets_;
};

}  // namespace tracewell
