#pragma once
// The line the empty canvas shows at a first start (no folder given, no "dir_images.txt"): how to
// open a folder and where the examples are. It goes once a folder is shown.

#include <QLabel>

#include <cstdint>
#include <filesystem>

namespace tracewell {

class MainWindow;

class FirstStartLabel : public QLabel {
    Q_OBJECT
public:
    FirstStartLabel(MainWindow& window, QWidget* canvasArea, std::filesystem::path examples);

    // The text in the language `langue`.
    void retranslate(int32_t langue);

private:
    std::filesystem::path examples_;
};

}  // namespace tracewell
