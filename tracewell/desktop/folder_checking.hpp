#pragma once
// The window's side of the check that runs behind an opened folder (io/folder_check.hpp): the
// image list lists the images checked so far and Label11 shows how far the check is; what needs an
// image not checked yet waits for it with the progress shown; a file the check leaves out is dropped
// from the folder's images, and the files left out are reported once at the end.

#include "io/folder_check.hpp"

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace tracewell {

class ImageListModel;

class FolderChecking : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> progressed;                            // more images are listed
        std::function<void(std::size_t image)> leftOut;             // drop this image, not listed yet
        std::function<void(const std::vector<std::string>&)> ended; // the files the opening left out
        std::function<void(const std::string&)> progress;           // long work's display; empty ends it
        std::function<int32_t()> langue;
    };
    FolderChecking(ImageListModel& list, QLabel* label11, Hooks hooks, QObject* parent);

    // Where an opening puts the check of the images after the first.
    std::unique_ptr<FolderCheck>& check() { return check_; }
    // After an opening (or a failed one): the list and Label11 follow what `check()` holds.
    void follow();
    bool running() const { return check_ != nullptr; }

    // Waits until image `index` is checked (every image: waitForAll), with the progress shown
    // after a moment. False when the check left out so many files that there is no image `index`.
    bool waitFor(std::size_t index);
    void waitForAll();

private:
    void poll();
    void show(const FolderCheck::State& state);
    void end(const FolderCheck::State& state);
    std::string progressText(const FolderCheck::State& state) const;

    ImageListModel& list_;
    QLabel* label11_;
    Hooks hooks_;
    std::unique_ptr<FolderCheck> check_;
    std::size_t dropped_ = 0;  // the files left out by the check and dropped so far
    QTimer poll_;
    bool waiting_ = false;  // a wait runs the window's events: the poll leaves the check to it
};

}  // namespace tracewell
