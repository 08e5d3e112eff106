#include "batch/batch_ui.hpp"

#include <iostream>

namespace tracewell {

namespace {

// Messages use a lone carriage return as a line break inside a box; on a console it is a newline.
std::string forConsole(std::string text)
{
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    return text;
}

}  // namespace

void BatchUi::message(const std::string& text)
{
    std::cout << forConsole(text) << std::endl;
}

void BatchUi::error(const std::string& text)
{
    std::cerr << forConsole(text) << std::endl;
}

void BatchUi::warning(const std::string& text)
{
    std::cerr << forConsole(text) << std::endl;
}

bool BatchUi::confirm(const std::string& text)
{
    std::cout << forConsole(text) << std::endl;
    return true;
}

std::optional<std::filesystem::path> BatchUi::openFile(const FileDialogRequest&)
{
    if (files_.empty())
        return std::nullopt;
    auto path = files_.front();
    files_.pop_front();
    return path;
}

std::optional<std::filesystem::path> BatchUi::saveFile(const FileDialogRequest& request)
{
    return openFile(request);
}

std::optional<std::filesystem::path> BatchUi::pickFolder(const std::filesystem::path&)
{
    if (folders_.empty())
        return std::nullopt;
    auto path = folders_.front();
    folders_.pop_front();
    return path;
}

ClassAnswer BatchUi::askClass(const ClassRequest& request)
{
    return answerWithDefaults(request, classes_);
}

void BatchUi::showWarnings(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        std::cerr << forConsole(line) << std::endl;
}

void BatchUi::importReport(const ImportReportText& report)
{
    // An import that added nothing of what it read says so on stderr, and why on stdout.
    if (report.nothingAdded.empty())
        message(report.closing);
    else
        error(report.closing);
    for (const auto& line : report.leftOut)
        message(line);
    importAddedNothing_ = importAddedNothing_ || !report.nothingAdded.empty();
}

void BatchUi::progress(const std::string& text)
{
    if (!text.empty())
        std::cerr << forConsole(text) << std::endl;
}

}  // namespace tracewell
