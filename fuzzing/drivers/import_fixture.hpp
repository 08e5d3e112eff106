#pragma once
// What every import target shares: a small open folder of two generated JPEGs whose images already
// hold shapes and classes, a Ui that answers every dialog with the target's input, and the check of
// the import contract: either the import goes through, or it reports an error and the workspace is
// exactly what it was.

#include "foundations/ui.hpp"
#include "model/workspace.hpp"
#include "support/temp_dir.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tracewell {

// Answers every file dialog with `file`, every folder dialog with `folder`, every class question
// with "default", every confirmation with `confirmAnswer`; counts the errors and questions.
class FuzzUi : public Ui {
public:
    std::filesystem::path file;
    std::filesystem::path folder;
    bool confirmAnswer = true;
    int errorCount = 0;
    int confirmations = 0;

    void message(const std::string&) override {}
    void error(const std::string&) override { ++errorCount; }
    bool confirm(const std::string&) override
    {
        ++confirmations;
        return confirmAnswer;
    }
    std::optional<std::filesystem::path> openFile(const FileDialogRequest&) override { return file; }
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest&) override { return file; }
    std::optional<std::filesystem::path> pickFolder(const std::filesystem::path&) override { return folder; }
    ClassAnswer askClass(const ClassRequest&) override { return {"default", 0}; }
    void showWarnings(const std::vector<std::string>&) override {}
    void progress(const std::string&) override {}
    void repaint() override {}
};

class ImportFixture {
public:
    ImportFixture();

    // The folder the input files go into; the file dialogs answer inputFolder()/"input.json".
    const std::filesystem::path& inputFolder() const { return input_; }
    std::filesystem::path inputFile() const { return input_ / "input.json"; }
    // The open folder's images, in workspace order.
    const std::vector<std::string>& images() const { return workspace_.images; }

    // Replaces the input folder's content by these files.
    void writeInputs(const std::vector<std::pair<std::string, std::string_view>>& files) const;

    // Runs `import` on a fresh copy of the workspace; what broke the contract, or "" when nothing did.
    std::string runImport(const std::function<void(Workspace&, Ui&)>& import) const;

    // A copy of the workspace the imports start from.
    const Workspace& workspace() const { return workspace_; }

private:
    TempDir tmp_;
    std::filesystem::path input_;
    Workspace workspace_;
};

}  // namespace tracewell
