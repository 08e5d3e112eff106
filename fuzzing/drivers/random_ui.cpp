/*
 * Answers every dialog from a seeded random source and records each answer as one line.
 * Confirmations and the file, folder, class, conversion and chooser dialogs can cancel at odds
 * drawn through oneIn. The class dialog may also fire the timer callback or throw KilledInDialog.
 * answerFrom reseeds and clears the record and counters, so the same seed and calls give the same
 * answers and record.
 */
#include "drivers/random_ui.hpp"

#include <array>

namespace tracewell {

namespace {

// Classes a user types: plain, with a blank inside, accented.
const std::array<std::string, 5> typedClasses{"a", "b", "c", "d e", "é"};

// Keeps the text before the first CR or LF: "abc\r\ndef" gives "abc", and text without a line
// break is kept whole.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

void RandomUi::answerFrom(uint32_t seed)
{
    random_.seed(seed);
    record_.clear();
    confirmations_ = 0;
    messages_ = 0;
}

void RandomUi::message(const std::string& text)
{
    ++messages_;
    record_.push_back("message \"" + firstLine(text) + "\"");
}

void RandomUi::error(const std::string& text)
{
    ++messages_;
    record_.push_back("error \"" + firstLine(text) + "\"");
}

bool RandomUi::confirm(const std::string& text)
{
    ++confirmations_;
    // Cancel whenever oneIn(3) comes out true.
    const bool ok = !oneIn(3);
    record_.push_back("\"" + firstLine(text) + "\" -> " + (ok ? "OK" : "Cancel"));
    return ok;
}

std::optional<std::filesystem::path> RandomUi::fileAnswer(const std::filesystem::path& answer, const char* what)
{
    // File and folder dialogs can cancel only when cancelFileDialogs is set; otherwise they always
    // answer the preset path.
    if (cancelFileDialogs && oneIn(10)) {
        record_.push_back(std::string(what) + " -> Cancel");
        return std::nullopt;
    }
    record_.push_back(std::string(what) + " -> " + answer.filename().string());
    return answer;
}

std::optional<std::filesystem::path> RandomUi::openFile(const FileDialogRequest&)
{
    return fileAnswer(file, "open file");
}

std::optional<std::filesystem::path> RandomUi::saveFile(const FileDialogRequest&)
{
    return fileAnswer(file, "save file");
}

std::optional<std::filesystem::path> RandomUi::pickFolder(const std::filesystem::path&)
{
    return fileAnswer(folder, "folder");
}

ClassAnswer RandomUi::askClass(const ClassRequest& request)
{
    // The callback runs only when one is set, and it runs before the answer is chosen, as if the
    // timer fired while the dialog was still open.
    if (timerFires && oneIn(3)) {
        record_.push_back("(the autosave timer fires inside the class dialog)");
        timerFires();
    }
    if (oneIn(12)) {
        record_.push_back("(killed while the class dialog is open)");
        // Thrown before any answer is built, so the record ends with the kill line.
        throw KilledInDialog{};
    }
    ClassAnswer answer;
    // The default class is tried first, then a listed class, and a typed class is the fallback, so
    // empty lists never reach a modulo.
    if (!request.classe_par_defaut.empty() && oneIn(3))
        answer.classe_ = request.classe_par_defaut;
    else if (!request.classes.empty() && oneIn(2))
        answer.classe_ = request.classes[random_() % request.classes.size()];
    else
        answer.classe_ = typedClasses[random_() % typedClasses.size()];
    // A polygon index is picked only for a points dialog that is neither the rectangle dialog nor
    // a default dialog: with n_polygones 2, random_() % 3 gives 0, 1 or 2.
    if (request.pointsDialog && !request.rect_dialog && !request.defaut)
        answer.poly = static_cast<int32_t>(random_() % static_cast<unsigned>(request.n_polygones + 1));
    record_.push_back("class dialog -> \"" + answer.classe_ + "\", polygon " + std::to_string(answer.poly));
    return answer;
}

std::optional<ConversionAnswer> RandomUi::askClassConversion(const ConversionRequest& request)
{
    // An empty class list always cancels, which also keeps the modulo below from dividing by zero.
    if (request.classes.empty() || oneIn(5)) {
        record_.push_back("conversion -> Cancel");
        return std::nullopt;
    }
    ConversionAnswer answer;
    answer.oldClass = request.classes[random_() % request.classes.size()];
    // Typed with blanks around it, or only blanks.
    answer.newClass = oneIn(6) ? std::string("  ") : " " + typedClasses[random_() % typedClasses.size()] + " ";
    record_.push_back("conversion -> \"" + answer.oldClass + "\" to \"" + answer.newClass + "\"");
    return answer;
}

std::optional<std::string> RandomUi::chooseClass(const std::vector<std::string>& classes)
{
    if (oneIn(5)) {
        record_.push_back("chooser -> Cancel");
        return std::nullopt;
    }
    // With no classes the chooser answers an empty name instead of cancelling.
    const std::string chosen = classes.empty() ? std::string() : classes[random_() % classes.size()];
    record_.push_back("chooser -> \"" + chosen + "\"");
    return chosen;
}

void RandomUi::showWarnings(const std::vector<std::string>& lines)
{
    // Only the number of warning lines is recorded, not their text.
    record_.push_back("warnings dialog, " + std::to_string(lines.size()) + " lines");
}

}  // namespace tracewell
