#pragma once
// A Ui for benchmarks: shows nothing but errors, answers file dialogs from a queue (cancel when it is
// empty), folder dialogs with cancel and class questions with "default".

#include "shell/ui.hpp"

#include <cstdio>
#include <deque>

class SilentUi : public Ui {
public:
    void message(const std::string&) override {}
    void error(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    bool confirm(const std::string&) override { return true; }
    std::optional<std::filesystem::path> openFile(const FileDialogRequest&) override { return nextFile(); }
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest&) override { return nextFile(); }
    std::optional<std::filesystem::path> pickFolder(const std::filesystem::path&) override { return std::nullopt; }
    ClassAnswer askClass(const ClassRequest&) override { return {"default", 0}; }
    void showWarnings(const std::vector<std::string>&) override {}
    void progress(const std::string&) override {}
    void repaint() override {}

    std::deque<std::filesystem::path> fileAnswers;

private:
    std::optional<std::filesystem::path> nextFile()
    {
        if (fileAnswers.empty())
            return std::nullopt;
        auto file = fileAnswers.front();
        fileAnswers.pop_front();
        return file;
    }
};
