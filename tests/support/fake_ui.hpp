#pragma once
// A scripted Ui for tests: records everything shown, answers dialogs from queues. A dialog with
// no scripted answer fails the test (it means the command asked something unexpected).

#include "app/ui.hpp"

#include <deque>
#include <filesystem>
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
    void showWarnings(const std::vector<std::string>& lines) override;
    void progress(const std::string& text) override;
    void repaint() override { ++repaints; }

    // Scripted answers; std::nullopt stands for Cancel.
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<std::filesystem::path>> fileAnswers;    // open and save dialogs
    std::deque<std::optional<std::filesystem::path>> folderAnswers;
    std::deque<ClassAnswer> classAnswers;

    // What the command showed, in order. `shown` holds messages, warnings and errors together.
    std::vector<std::string> shown;
    std::vector<std::string> messages;
    std::vector<std::string> warningMessages;
    std::vector<std::string> errors;
    std::vector<std::string> confirmations;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::filesystem::path> folderPresets;
    std::vector<ClassRequest> classRequests;
    std::vector<std::vector<std::string>> warnings;
    std::vector<std::string> progressTexts;
    int repaints = 0;
};

}  // namespace tracewell
