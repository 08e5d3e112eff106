#pragma once
// The folder dialog of the window: a folder typed there that does not exist yet is offered to be
// made (Qt's own dialog only says "Directory not found"), as where an export should go often is
// a new folder.

#include <QFileDialog>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tracewell {

class FolderDialog : public QFileDialog {
public:
    FolderDialog(QWidget* parent, const std::filesystem::path& preset, int32_t langue);

    void accept() override;

private:
    // The typed folder made once the user said yes; false leaves the dialog open.
    bool makeMissing(const QString& folder);

    int32_t langue_;
};

// The folder chosen, std::nullopt when cancelled.
std::optional<std::filesystem::path> pickFolderMakingIt(QWidget* parent, const std::filesystem::path& preset,
                                                        int32_t langue);

}  // namespace tracewell
