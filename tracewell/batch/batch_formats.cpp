/*
 * Looks up formats of the core's table by name for one direction, importer or exporter, chosen
 * through a pointer to that Format member, and builds their help lines.
 */
#include "batch/batch_formats.hpp"

#include "batch/batch_arguments.hpp"

#include <algorithm>

namespace tracewell {

namespace {

using Direction = std::optional<FormatCommand> Format::*;

const Format& formatWith(const std::string& name, Direction direction, const std::string& kind)
{
    const Format* format = findFormat(name);
    // A format that exists without this direction gets the same message as a misspelt name.
    if (format == nullptr || !(format->*direction))
        throw UsageError("unknown " + kind + " format \"" + name + "\"");
    return *format;
}

std::string helpLine(const Format& format, const FormatCommand& command)
{
    std::string line = "  " + format.name + (format.pathKind == PathKind::File ? " FILE" : " DIR");
    // Pads to 32 characters, or adds one space after a longer name, so the descriptions line up,
    // e.g. "  coco FILE" gains 21 spaces.
    line.resize(std::max<std::size_t>(line.size() + 1, 32), ' ');
    line += format.description + " (" + command.effect;
    if (command.asksDefaultClasses)
        line += "; shapes without a class get the default classes";
    return line + ")\n";
}

std::string formatsHelp(Direction direction)
{
    std::string text;
    // Lines follow the table's order.
    for (const Format& format : formats())
        if (format.*direction)
            text += helpLine(format, *(format.*direction));
    return text;
}

}  // namespace

const Format& importFormat(const std::string& name)
{
    return formatWith(name, &Format::importer, "import");
}

const Format& exportFormat(const std::string& name)
{
    return formatWith(name, &Format::exporter, "export");
}

std::string importFormatsHelp()
{
    return formatsHelp(&Format::importer);
}

std::string exportFormatsHelp()
{
    return formatsHelp(&Format::exporter);
}

}  // namespace tracewell
