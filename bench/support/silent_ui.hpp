#pragma once
// A Ui for benchmarks: answers dialogs from preset paths, prints only errors.

#include "foundations/ui.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace tracewell {

class SilentUi : public Ui {
public:
    std::optional<std::filesystem::path> file;    // answer of every file dialog
    std::optional<std::filesystem::path> folder;  // answer of every folder dialog
    bool failed = false;

    void message(const std::string&) override {}
    void error(const std::string& text) override
    {
        failed = true;
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
    bool confirm(const std::string&) override { return true; }
    std::optional<std::filesystem::path> openFile(const FileDialogRequest&) override { return file; }
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest&) override { return file; }
    std::optional<std::filesystem::path> pickFolder(const std::filesystem::path&) override { return folder; }
    ClassAnswer askClass(const ClassRequest&) override { return {"default", 0}; }
    void showWarnings(const std::vector<std::string>&) override {}
    void progress(const std::string&) override {}
    void repaint() override {}
};

}  // namespace tracewell
