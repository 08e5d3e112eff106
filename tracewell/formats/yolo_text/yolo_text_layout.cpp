/*
 * Holds the helpers both YOLO text formats share. They cover text-file naming, writing and reading
 * "classes.txt", class lookup, splitting lines into fields, parsing fields that throw LineError,
 * and the report entry. LineError and lineErrorReport pass langue 1 to tr, so their texts are
 * English.
 */
#include "formats/yolo_text/yolo_text_layout.hpp"

#include "formats/common/text_numbers.hpp"
#include "io/image_folder.hpp"
#include "io/image_kind.hpp"
#include "foundations/texts.hpp"

#include <algorithm>

namespace tracewell {

LineError::LineError(Text reason) : std::runtime_error(tr(reason, 1)) {}

LineError::LineError(const std::string& field, Text reason) : std::runtime_error("\"" + field + "\" " + tr(reason, 1))
{
}

std::string textFileNameOf(const std::string& imageName)
{
    // With no dot, rfind gives npos and substr keeps the whole name: "photo" gives "photo.txt",
    // "photo.jpg" gives "photo.txt".
    return imageName.substr(0, imageName.rfind('.')) + ".txt";
}

std::optional<std::string> formerTextFileNameOf(const std::string& imageName)
{
    // The result of jpg2txt is rejected when it equals the image name, is itself an image name, or
    // matches textFileNameOf.
    const std::string former = jpg2txt(imageName);
    // Only names of the rule's own making: photo.Jpg, left as it is, was never a text file's name.
    if (former == imageName || isImageFileName(former) || former == textFileNameOf(imageName))
        return std::nullopt;
    return former;
}

std::string classesFileText(const std::vector<std::string>& classes)
{
    std::string text;
    for (std::size_t k = 0; k < classes.size(); ++k) {
        // {"cat","dog"} gives "0 cat\r\n1 dog\r\n".
        if (classes[k].find_first_of("\r\n") != std::string::npos)
            throw std::runtime_error("the class \"" + classes[k] + "\" holds a line break: it would read back as two");
        text += std::to_string(k) + " " + classes[k] + "\r\n";
    }
    return text;
}

std::vector<std::string> classNamesOf(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    names.reserve(lines.size());
    for (const std::string& line : lines) {
        // A prefix counts only when it equals the line's position. On the second line "1 dog"
        // gives "dog", while "5 dog" is kept whole. A line without a space is kept whole.
        const std::size_t space = line.find(' ');
        const bool numbered = space != std::string::npos &&
                              decimalInteger(std::string_view(line).substr(0, space)) == static_cast<int32_t>(names.size());
        names.push_back(numbered ? line.substr(space + 1) : line);
    }
    return names;
}

std::size_t classIndexFor(std::vector<std::string>& classes, const std::string& classe)
{
    // A linear search. The caller writes the grown list to "classes.txt" after all lines are made.
    const auto it = std::find(classes.begin(), classes.end(), classe);
    if (it != classes.end())
        return static_cast<std::size_t>(it - classes.begin());
    classes.push_back(classe);
    return classes.size() - 1;
}

std::vector<std::string> lineFields(std::string_view line)
{
    if (line.empty())
        throw LineError(Text::LineEmpty);
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        // "0 0.5  0.2" gives "0", "0.5", "", "0.2", and a trailing space gives a final empty
        // field. On the last field space is npos, and substr clamps the huge length to the end.
        const std::size_t space = line.find(' ', start);
        fields.emplace_back(line.substr(start, space - start));
        if (space == std::string_view::npos)
            return fields;
        start = space + 1;
    }
}

std::string classOfField(const std::vector<std::string>& classes, const std::string& field)
{
    // Without a class list the field is not checked at all: "3" gives "classe_3".
    if (classes.empty())
        return "classe_" + field;
    const auto index = decimalInteger(field);
    if (!index)
        throw LineError(field, Text::NotAnInteger);
    // An index equal to the list's size is out of range as well.
    if (*index < 0 || static_cast<std::size_t>(*index) >= classes.size())
        throw LineError(field, Text::NotAClassIndex);
    return classes[static_cast<std::size_t>(*index)];
}

double decimalField(const std::vector<std::string>& fields, std::size_t index)
{
    // A missing field is reported rather than read past the end.
    if (index >= fields.size())
        throw LineError(Text::LineMissingField);
    const auto value = decimalNumber(fields[index]);
    if (!value)
        throw LineError(fields[index], Text::NotAFloat);
    return *value;
}

std::string lineErrorReport(const std::string& line, const std::string& fileName, const std::string& reason)
{
    return tr(Text::ErrorAtLine, 1) + " \"" + line + "\" " + tr(Text::OfFile, 1) + " \"" + fileName + "\" \r" + reason;
}

}  // namespace tracewell
