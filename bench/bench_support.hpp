#pragma once
// What the benchmarks share: generated photo-like pictures, a Ui that answers nothing, a clock.

#include "shell/picture.hpp"
#include "shell/ui.hpp"

#include <chrono>
#include <cstdio>

// Gradients with some texture, so that the JPEG files have realistic sizes.
Picture photo(int width, int height, int seed);

class SilentUi : public Ui {
public:
    void message(const std::string&) override {}
    void error(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    bool confirm(const std::string&) override { return true; }
    std::optional<std::filesystem::path> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> pickFolder(const std::filesystem::path&) override { return std::nullopt; }
    void showWarnings(const std::vector<std::string>&) override {}
    void progress(const std::string&) override {}
    void repaint() override {}
};

inline double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
