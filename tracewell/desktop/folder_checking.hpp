#pragma once
// The window's side of the check that runs behind an opened folder (io/folder_check.hpp): the
// image list lists the images checked so far and Label11 shows how far the check is; what needs an
// image not checked yet waits for it with the progress shown; a failure ends the opening.

#include "io/folder_check.hpp"

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class QLabel;

namespace tracewell {

class ImageListModel;

class FolderChecking : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> progressed;                            // more images are listed
        std::function<void(const FolderCheck::Failure&)> failed;    // the check stopped on a file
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
    // after a moment. False when the check stopped on a file: the opening has ended on it.
    bool waitFor(std::size_t index);
    bool waitForAll();

private:
    void poll();
    void show(const FolderCheck::State& state);
    void end(const FolderCheck::State& state);
    std::string progressText(const FolderCheck::State& state) const;

    ImageListModel& list_;
    QLabel* label11_;
    Hooks hooks_;
    std::unique_ptr<FolderCheck> check_;
    QTimer poll_;
    bool waiting_ = false;  // a wait runs the window's events: the poll leaves the check to it
};

}  // namespace tracewell
