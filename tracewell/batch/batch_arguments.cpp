/*
 * Parses a subcommand's arguments in one left-to-right pass. The common options fill fixed fields
 * of BatchArguments. Any other word starting with -- must be one of the subcommand's OptionSpecs
 * and is stored with its values in order. The first plain word is the image folder, and every
 * mismatch throws UsageError.
 */
#include "batch/batch_arguments.hpp"

#include "batch/batch_formats.hpp"

#include <algorithm>
#include <charconv>

namespace tracewell {

namespace {

// The `count` values after the option at args[i], leaving i on the last of them. A value may not
// look like an option, so that "--from via --lang fr" is caught rather than read as a file "--lang".
std::vector<std::string> valuesAfter(const std::vector<std::string>& args, std::size_t& i, int count,
                                     const std::string& what)
{
    // Read before i advances, so the error names the option, e.g. "--from needs FORMAT and PATH".
    const std::string& flag = args[i];
    std::vector<std::string> values;
    for (int k = 0; k < count; ++k) {
        // Also stops at the end of the list: "--to" as the last word throws "--to needs a value".
        if (++i >= args.size() || args[i].starts_with("--"))
            throw UsageError(flag + " needs " + what);
        values.push_back(args[i]);
    }
    return values;
}

std::string nonEmptyClass(const std::string& flag, const std::string& value)
{
    // Refuses an empty argument such as --default-point-class "".
    if (value.empty())
        throw UsageError(flag + " needs a class name that is not empty");
    return value;
}

// 1 to 100000: far beyond what a machine could decode, and a count that cannot overflow.
int64_t megapixels(const std::string& flag, const std::string& value)
{
    int64_t count = 0;
    // from_chars must consume the whole text: "12abc" stops early, and "-3" or "0" fall below 1,
    // all refused.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (error != std::errc() || end != value.data() + value.size() || count < 1 || count > 100'000)
        throw UsageError(flag + " takes a whole number of megapixels from 1 to 100000, not \"" + value + "\"");
    // Returned in pixels: 250 gives 250,000,000.
    return count * 1'000'000;
}

}  // namespace

bool BatchArguments::has(const std::string& flag) const
{
    return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == flag; });
}

const std::vector<std::string>& BatchArguments::values(const std::string& flag) const
{
    // Searched from the back, so a repeatable flag given twice yields the values of its last
    // occurrence.
    for (auto option = options.rbegin(); option != options.rend(); ++option)
        if (option->first == flag)
            return option->second;
    throw UsageError(flag + " is missing");
}

BatchArguments parseBatchArguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& ownOptions)
{
    BatchArguments parsed;
    bool folderGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--from") {
            const auto values = valuesAfter(args, i, 2, "FORMAT and PATH");
            // Called only to check the name: a format without an import throws before the path is
            // stored.
            importFormat(values[0]);
            parsed.imports.push_back({values[0], values[1]});
        } else if (arg == "--lang") {
            const std::string language = valuesAfter(args, i, 1, "fr or en")[0];
            if (language != "fr" && language != "en")
                throw UsageError("--lang takes fr or en, not \"" + language + "\"");
            // 0 for French, 1 for English, the same as langue's default.
            parsed.langue = language == "fr" ? 0 : 1;
        } else if (arg == "--default-point-class") {
            parsed.defaultPointClass = nonEmptyClass(arg, valuesAfter(args, i, 1, "a class name")[0]);
        } else if (arg == "--default-polygon-class") {
            parsed.defaultPolygonClass = nonEmptyClass(arg, valuesAfter(args, i, 1, "a class name")[0]);
        } else if (arg == "--job-folder") {
            parsed.jobFolder = valuesAfter(args, i, 1, "a folder")[0];
        } else if (arg == "--max-megapixels") {
            parsed.largestPicturePixels = megapixels(arg, valuesAfter(args, i, 1, "a number of megapixels")[0]);
        } else if (arg.starts_with("--")) {
            // A common option never gets here because it matched above; any other -- word must be
            // one of the subcommand's own.
            const auto spec = std::find_if(ownOptions.begin(), ownOptions.end(),
                                           [&](const OptionSpec& s) { return s.flag == arg; });
            if (spec == ownOptions.end())
                throw UsageError("unknown option " + arg);
            // has() sees only what was stored so far, so the second occurrence is the one refused.
            if (!spec->repeatable && parsed.has(arg))
                throw UsageError(arg + " is given twice");
            // Only used in the error text: 1 gives "a value", 2 gives "2 values"; a switch with
            // count 0 reads nothing and never throws.
            const std::string what = spec->valueCount == 1 ? "a value" : std::to_string(spec->valueCount) + " values";
            parsed.options.emplace_back(arg, valuesAfter(args, i, spec->valueCount, what));
        } else if (!folderGiven) {
            parsed.imageFolder = arg;
            folderGiven = true;
        } else {
            throw UsageError("unexpected argument \"" + arg + "\"");
        }
    }
    if (!folderGiven)
        throw UsageError("the image folder is missing");
    return parsed;
}

std::string commonOptionsHelp()
{
    const std::string text = "  --from FORMAT PATH            import PATH before the work; repeat to import several, in order\n"
                       "  --lang fr|en                  language of the messages (default en)\n"
                       "  --default-point-class NAME    class of VIA points that have none (default \"default\")\n"
                       "  --default-polygon-class NAME  class of VIA polygons and rectangles that have none\n"
                       "                                (default \"default\")\n"
                       "  --job-folder DIR              where masks and augment prepare their work (default: the\n"
                       "                                program's folder, or ~/.local/share/tracewell when that is\n"
                       "                                read-only or the program is installed); give runs that\n"
                       "                                overlap in time a folder each\n"
                       "  --max-megapixels N            leave out pictures whose header claims more than N\n"
                       "                                megapixels, before decoding them (default 250)\n"
                       "\nImport formats (--from):\n";
    // The format lines come from the table, so they list exactly the formats that have an import.
    return text + importFormatsHelp();
}

}  // namespace tracewell
