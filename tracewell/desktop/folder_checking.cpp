/*
 * Follows a background FolderCheck from the window. A 50 ms timer polls the check's state; each
 * poll lengthens the image list to the images passed, drops left-out files through the hooks and
 * updates Label11. The first ended state stops the timer, releases the check, lists every image
 * and hands the left-out files to the ended hook. waitFor waits on the check itself and shows
 * progress through the hooks after a quiet wait. It sets waiting_ so that polls triggered by those
 * events return at once. follow has to run after each opening so that the list and the timer match
 * what check() holds.
 */
#include "desktop/folder_checking.hpp"

#include "desktop/image_list.hpp"
#include "foundations/texts.hpp"

#include <QLabel>

#include <chrono>
#include <utility>

namespace tracewell {

namespace {

// The list grows and Label11 counts this often while the check runs.
constexpr int pollMilliseconds = 50;
// A wait shorter than this shows nothing.
constexpr std::chrono::milliseconds quietWait{100};

}  // namespace

FolderChecking::FolderChecking(ImageListModel& list, QLabel* label11, Hooks hooks, QObject* parent)
    : QObject(parent), list_(list), label11_(label11), hooks_(std::move(hooks))
{
    poll_.setInterval(pollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &FolderChecking::poll);
}

void FolderChecking::follow()
{
    dropped_ = 0;
    if (!check_) {
        poll_.stop();
        list_.setListedLimit(SIZE_MAX);
        return;
    }
    const FolderCheck::State state = check_->state();
    list_.setListedLimit(state.passed());
    poll_.start();
}

bool FolderChecking::waitFor(std::size_t index)
{
    if (!check_)
        return true;
    waiting_ = true;
    bool shown = false;
    FolderCheck::State state = check_->waitFor(index, quietWait);
    // Each round waits at most quietWait, 100 ms. So an image that passes within the first 100 ms
    // never shows progress at all.
    while (state.passed() <= index && !state.ended()) {
        hooks_.progress(progressText(state));  // runs the window's events
        shown = true;
        state = check_->waitFor(index, quietWait);
    }
    if (shown)
        hooks_.progress({});
    waiting_ = false;
    show(state);
    if (state.ended())
        end(state);
    return state.passed() > index;
}

void FolderChecking::waitForAll()
{
    if (check_)
        waitFor(check_->state().total);
}

void FolderChecking::poll()
{
    if (waiting_ || !check_)
        return;
    const FolderCheck::State state = check_->state();
    show(state);
    if (state.ended())
        end(state);
}

void FolderChecking::show(const FolderCheck::State& state)
{
    // A file left out lies past the images listed so far: no line of the list moves.
    for (; dropped_ < state.skipped.size(); ++dropped_)
        hooks_.leftOut(state.skipped[dropped_].index - dropped_);
    list_.listMore(state.passed());
    label11_->setText(QString::fromStdString(progressText(state)));
    label11_->adjustSize();
    label11_->setVisible(!state.ended());
    hooks_.progressed();
}

void FolderChecking::end(const FolderCheck::State& state)
{
    poll_.stop();
    const std::vector<std::string> leftOut = check_->leftOut(state);
    // The check is released before the ended hook runs, so running() is already false inside the
    // hook.
    check_.reset();
    label11_->hide();
    list_.listMore(SIZE_MAX);
    hooks_.ended(leftOut);
}

std::string FolderChecking::progressText(const FolderCheck::State& state) const
{
    return tracewell::tr(Text::CheckingImages, hooks_.langue()) + " " + std::to_string(state.checked) + " / " +
           std::to_string(state.total);
}

}  // namespace tracewell
