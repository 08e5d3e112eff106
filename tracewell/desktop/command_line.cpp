/*
 * Reads the desktop program's arguments in one pass, with flags anywhere among at most two
 * positional paths, and turns them into what the window opens at start. Each mismatch throws
 * CommandLineError naming the flag or value; nothing looks at the file system until
 * startupRequest.
 */
#include "desktop/command_line.hpp"

#include "app/keyboard_keys.hpp"

namespace tracewell {

namespace {

// Moves i onto the value so the caller's loop resumes after it; flag still names the option
// because it was bound before i moved. A missing value, or one starting with "--", counts as
// absent: "--lang --help" throws "--lang needs fr or en".
const std::string& valueOf(const std::vector<std::string>& args, std::size_t& i, const std::string& what)
{
    const std::string& flag = args[i];
    if (++i >= args.size() || args[i].starts_with("--"))
        throw CommandLineError(flag + " needs " + what);
    return args[i];
}

std::string className(const std::vector<std::string>& args, std::size_t& i)
{
    const std::string& flag = args[i];
    const std::string& value = valueOf(args, i, "a class name");
    // An empty argument such as "" is a value to valueOf, so it is refused here.
    if (value.empty())
        throw CommandLineError(flag + " needs a class name that is not empty");
    return value;
}

}  // namespace

DesktopArguments parseDesktopArguments(const std::vector<std::string>& args)
{
    DesktopArguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--version") {
            parsed.version = true;
        } else if (arg == "--lang") {
            const std::string& language = valueOf(args, i, "fr or en");
            if (language != "fr" && language != "en")
                throw CommandLineError("--lang takes fr or en, not \"" + language + "\"");
            // fr gives 0 and en gives 1; any other value was thrown above.
            parsed.langue = language == "fr" ? 0 : 1;
        } else if (arg == "--default-point-class") {
            parsed.defaults.pointClass = className(args, i);
        } else if (arg == "--default-polygon-class") {
            parsed.defaults.polygonClass = className(args, i);
        } else if (arg.starts_with("--")) {
            throw CommandLineError("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    // With "a b c" this throws naming "c".
    if (positional.size() > 2)
        throw CommandLineError("too many arguments: \"" + positional[2] + "\"");
    if (!positional.empty())
        parsed.imageFolder = positional[0];
    if (positional.size() == 2)
        parsed.viaFile = positional[1];
    return parsed;
}

StartupRequest startupRequest(const DesktopArguments& arguments)
{
    StartupRequest request{arguments.imageFolder, arguments.viaFile, arguments.defaults};
    std::error_code ec;
    // The error code is ignored: a missing path, or one that cannot be read, is not a regular
    // file, and the path stays the folder as given. For "shots/a.jpg" the folder becomes the
    // absolute "shots" directory and the first image "a.jpg".
    if (std::filesystem::is_regular_file(arguments.imageFolder, ec)) {
        const std::filesystem::path photo = std::filesystem::absolute(arguments.imageFolder, ec);
        request.imageFolder = photo.parent_path();
        request.firstImage = photo.filename().string();
    }
    return request;
}

std::string desktopUsage()
{
    // keyboardHelp gets 1, the language number --lang gives English, in keeping with the English
    // usage text.
    return "Usage: tracewell [OPTIONS] [IMAGE_FOLDER [VIA_FILE]]\n"
           "Opens the desktop window. With IMAGE_FOLDER, opens that folder at start as the\n"
           "\"Open an image directory\" menu command does; with VIA_FILE, then imports that VIA JSON file.\n"
           "A photo in place of IMAGE_FOLDER opens its folder on that photo.\n"
           "\n"
           "Options:\n"
           "  --lang fr|en                   the interface language of this run (over langue.txt)\n"
           "  --default-point-class NAME     class of the VIA file's points that have none (\"default\")\n"
           "  --default-polygon-class NAME   class of its polygons and rectangles that have none (\"default\")\n"
           "  --help                         this text\n"
           "  --version                      the version number\n"
           "\n"
           "Keys in the window:\n" +
           keyboardHelp(1);
}

}  // namespace tracewell
