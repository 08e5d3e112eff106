#pragma once
// What the benchmarks share: a quiet Ui, photo-like pictures and a stopwatch.

#include "shell/picture.hpp"
#include "shell/ui.hpp"

#include <chrono>
#include <filesystem>
#include <optional>

// Prints errors, answers every folder dialog with `folder` (Cancel when unset), the rest with Cancel.
class SilentUi : public Ui {
public:
    std::optional<std::filesystem::path> folder;

    void message(const std::string&) override {}
    void error(const std::string& text) override;
    bool confirm(const std::string&) override { return true; }
    std::optional<std::filesystem::path> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> pickFolder(const std::filesystem::path&) override { return folder; }
    void showWarnings(const std::vector<std::string>& lines) override;
    void progress(const std::string&) override {}
    void repaint() override {}
};

// Gradients with some texture, so that encoded files have realistic sizes.
Picture photo(int width, int height, int seed);

double seconds(std::chrono::steady_clock::time_point since);
