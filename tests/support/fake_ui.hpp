#pragma once
// A scripted Ui for tests: records everything shown, answers dialogs from queues. A dialog with
// no scripted answer fails the test (it means the command asked something unexpected).

#include "foundations/ui.hpp"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

class FakeUi : public Ui {
public:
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
    // The next of `splits`, else the usual split.
    DatasetSplit datasetSplit() override;
    void progress(const std::string& text) override;
    void waiting(const std::string& text) override { waitingTexts.push_back(text); }
    void repaint() override { ++repaints; }

    // Scripted answers; std::nullopt stands for Cancel.
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<std::filesystem::path>> fileAnswers;    // open and save dialogs
    std::deque<std::optional<std::filesystem::path>> folderAnswers;
    std::deque<ClassAnswer> classAnswers;
    std::deque<std::optional<ConversionAnswer>> conversionAnswers;
    std::deque<std::optional<std::string>> chooserAnswers;
    std::deque<std::optional<std::size_t>> choiceAnswers;  // positions in the choices offered
    std::deque<DatasetSplit> splits;
    // Runs while the class dialog is open, to look at the workspace as the user sees it then.
    std::function<void(const ClassRequest&)> whileAskingClass;

    // What the command showed, in order. `shown` holds messages, warnings and errors together.
    std::vector<std::string> shown;
    std::vector<std::string> messages;
    std::vector<std::string> warningMessages;
    std::vector<std::string> errors;
    std::vector<std::string> confirmations;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::filesystem::path> folderPresets;
    std::vector<ClassRequest> classRequests;
    std::vector<ConversionRequest> conversionRequests;
    std::vector<std::vector<std::string>> chooserLists;
    std::vector<std::vector<std::string>> choicesOffered;  // the question, then the choices
    std::vector<std::vector<std::string>> warnings;
    std::vector<std::string> progressTexts;
    std::vector<std::string> waitingTexts;
    int repaints = 0;
};

}  // namespace tracewell
