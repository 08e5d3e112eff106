/*
 * Turns YAML text, or a plain text file, into class names indexed by class number.
 * readClassNamesFile reads the file and first tries classNamesOfText, which accepts a list, a
 * mapping of numbers to names, or a mapping whose "names" holds either. Only when that gives none
 * does it split the text into one name per non-empty line. classNamesOfText treats an empty list
 * or mapping as no names, so that fallback runs.
 */
#include "prelabel/class_names.hpp"

#include "io/file_io.hpp"

#include <yaml-cpp/yaml.h>

#include <map>
#include <sstream>
#include <stdexcept>

namespace tracewell {

namespace {

// A list of names, or a mapping of class numbers to names in the numbers' order (a number left
// out gets its number as its name).
std::optional<std::vector<std::string>> namesOfNode(const YAML::Node& node)
{
    std::vector<std::string> names;
    if (node.IsSequence()) {
        for (const YAML::Node& name : node) {
            // A single entry that is not a plain value rejects the whole list.
            if (!name.IsScalar())
                return std::nullopt;
            names.push_back(name.Scalar());
        }
        return names;
    }
    if (!node.IsMap())
        return std::nullopt;
    std::map<long, std::string> numbered;
    for (const auto& entry : node) {
        long number = 0;
        // The bound on the number limits how many placeholder names the padding loop below can
        // add.
        if (!entry.second.IsScalar() || !YAML::convert<long>::decode(entry.first, number) || number < 0 ||
            number > 100000)
            return std::nullopt;
        // Keys that decode to the same number keep the later name.
        numbered[number] = entry.second.Scalar();
    }
    // std::map visits numbers in ascending order, so gaps are filled as they are met: {0: a, 2: c}
    // gives a, "1", c.
    for (const auto& [number, name] : numbered) {
        while (static_cast<long>(names.size()) < number)
            names.push_back(std::to_string(names.size()));
        names.push_back(name);
    }
    return names;
}

std::optional<std::vector<std::string>> namesOfYaml(const std::string& text)
{
    try {
        const YAML::Node root = YAML::Load(text);
        // A mapping with a "names" key is read as a dataset file; any other mapping is read as
        // numbers to names.
        if (root.IsMap() && root["names"])
            return namesOfNode(root["names"]);
        return namesOfNode(root);
    } catch (const YAML::Exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<std::string>> classNamesOfText(const std::string& text)
{
    auto names = namesOfYaml(text);
    if (names && names->empty())
        return std::nullopt;
    return names;
}

std::optional<std::vector<std::string>> readClassNamesFile(const std::filesystem::path& file)
{
    std::string text;
    try {
        text = readFileText(file);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    // Plain lines such as "person" then "bicycle" load as one multi-line scalar, which is neither
    // list nor mapping, so they reach the line split below.
    if (auto names = classNamesOfText(text))
        return names;
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Only trailing carriage returns, spaces and tabs are trimmed, and leading spaces stay. A
        // file with no non-empty lines gives an empty list, not none.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}

}  // namespace tracewell
