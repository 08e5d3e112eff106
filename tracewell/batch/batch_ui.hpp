#pragma once
// The Ui port for the console: information on stdout, errors and warnings on stderr, dialogs
// answered from the command line.

#include "app/default_class_answers.hpp"
#include "foundations/ui.hpp"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace tracewell {

class BatchUi : public Ui {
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
    DatasetSplit datasetSplit() override { return split_; }
    void answerDatasetSplit(DatasetSplit split) { split_ = split; }
    // The whole report on stdout; an import that added nothing of what it read is an error.
    void importReport(const ImportReportText& report) override;
    // True once after an import whose report said it added nothing of what it read.
    bool takeImportAddedNothing() { return std::exchange(importAddedNothing_, false); }
    void progress(const std::string& text) override;
    void repaint() override {}

    // The answers the next dialogs get, in order (a command asks for a file or a folder once).
    void answerFileDialog(std::filesystem::path path) { files_.push_back(std::move(path)); }
    void answerFolderDialog(std::filesystem::path path) { folders_.push_back(std::move(path)); }
    void forgetDialogAnswers()
    {
        files_.clear();
        folders_.clear();
    }

    // The classes the class dialog answers with: the default point class for a point question,
    // the default polygon class for the others.
    void answerClassDialog(std::string pointClass, std::string polygonClass)
    {
        classes_ = {std::move(pointClass), std::move(polygonClass)};
    }

private:
    std::deque<std::filesystem::path> files_;
    std::deque<std::filesystem::path> folders_;
    DefaultClasses classes_;
    DatasetSplit split_;
    bool importAddedNothing_ = false;
};

}  // namespace tracewell
