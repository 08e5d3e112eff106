#pragma once
// The dialogs of a sequence answered at random from the step's seed, each question and answer
// written down so a failing sequence can be told. The class dialog is modal: while it is open the
// window's timers go on (the autosave may fire), and the program may be killed.

#include "foundations/ui.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tracewell {

// Thrown from inside a dialog: the program is killed there, nothing runs on the way out.
struct KilledInDialog {};

class RandomUi : public Ui {
public:
    // A new step: the answers come from `seed`, the record starts empty.
    void answerFrom(uint32_t seed);

    std::filesystem::path file;    // what the file dialogs answer (when not cancelled)
    std::filesystem::path folder;  // what the folder dialog answers
    bool cancelFileDialogs = true;  // at random, now and then
    std::function<void()> timerFires;  // what the window's timer does, run while the class dialog is open

    const std::vector<std::string>& record() const { return record_; }
    int confirmations() const { return confirmations_; }
    int messagesShown() const { return messages_; }

    void message(const std::string& text) override;
    void error(const std::string& text) override;
    bool confirm(const std::string& text) override;
    std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> pickFolder(const std::filesystem::path& preset) override;
    ClassAnswer askClass(const ClassRequest& request) override;
    std::optional<ConversionAnswer> askClassConversion(const ConversionRequest& request) override;
    std::optional<std::string> chooseClass(const std::vector<std::string>& classes) override;
    void showWarnings(const std::vector<std::string>& lines) override;
    void progress(const std::string&) override {}
    void repaint() override {}

private:
    bool oneIn(unsigned n) { return random_() % n == 0; }
    std::optional<std::filesystem::path> fileAnswer(const std::filesystem::path& answer, const char* what);

    std::mt19937 random_;
    std::vector<std::string> record_;
    int confirmations_ = 0;
    int messages_ = 0;
};

}  // namespace tracewell
