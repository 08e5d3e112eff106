/*
 * Each Ui call is logged to its vector in FakeUi, and a dialog is answered from the front of its
 * own queue through next. Messages, warnings and errors also go into shown, which keeps their
 * order across all three kinds. A dialog whose queue is empty records a gtest failure and returns
 * a default answer, so the test carries on and the failure is reported at the end.
 */
#include "support/fake_ui.hpp"

#include <gtest/gtest.h>

namespace tracewell {

namespace {

// ADD_FAILURE is non-fatal: the command goes on with T{}, which is false for a confirmation and
// std::nullopt, meaning Cancel, for the optional answers.
template <typename T>
T next(std::deque<T>& queue, const char* what)
{
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected " << what << " dialog";
        return T{};
    }
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

}  // namespace

void FakeUi::message(const std::string& text)
{
    messages.push_back(text);
    shown.push_back(text);
}

void FakeUi::error(const std::string& text)
{
    errors.push_back(text);
    shown.push_back(text);
}

void FakeUi::warning(const std::string& text)
{
    warningMessages.push_back(text);
    shown.push_back(text);
}

bool FakeUi::confirm(const std::string& text)
{
    confirmations.push_back(text);
    // The question is recorded before the answer is taken, so an unexpected confirmation still
    // shows up in confirmations.
    return next(confirmAnswers, "confirmation");
}

std::optional<std::filesystem::path> FakeUi::openFile(const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    // Open and save dialogs share fileAnswers, so answers must be queued in the order the two
    // kinds of dialog come.
    return next(fileAnswers, "file");
}

std::optional<std::filesystem::path> FakeUi::saveFile(const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    return next(fileAnswers, "file");
}

std::optional<std::filesystem::path> FakeUi::pickFolder(const std::filesystem::path& preset)
{
    folderPresets.push_back(preset);
    return next(folderAnswers, "folder");
}

ClassAnswer FakeUi::askClass(const ClassRequest& request)
{
    classRequests.push_back(request);
    // The hook runs after the request is recorded but before the answer is taken.
    if (whileAskingClass)
        whileAskingClass(request);
    return next(classAnswers, "class");
}

std::optional<ConversionAnswer> FakeUi::askClassConversion(const ConversionRequest& request)
{
    conversionRequests.push_back(request);
    return next(conversionAnswers, "class conversion");
}

std::optional<std::string> FakeUi::chooseClass(const std::vector<std::string>& classes)
{
    chooserLists.push_back(classes);
    return next(chooserAnswers, "class chooser");
}

std::optional<std::size_t> FakeUi::chooseOne(const std::string& question, const std::vector<std::string>& choices)
{
    // One entry per call: the question first, then the choices.
    choicesOffered.push_back({question});
    choicesOffered.back().insert(choicesOffered.back().end(), choices.begin(), choices.end());
    return next(choiceAnswers, "choice");
}

DatasetSplit FakeUi::datasetSplit()
{
    // Unlike the dialogs, running out of splits is no failure: a default DatasetSplit is returned.
    if (splits.empty())
        return {};
    const DatasetSplit split = splits.front();
    splits.pop_front();
    return split;
}

void FakeUi::showWarnings(const std::vector<std::string>& lines)
{
    warnings.push_back(lines);
}

void FakeUi::progress(const std::string& text)
{
    progressTexts.push_back(text);
}

}  // namespace tracewell
