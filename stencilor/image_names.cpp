/*
 * Pure string handling of image names, with no filesystem access.
 */
#include "stencilor/image_names.hpp"

std::string maskStem(const std::string& name)
{
    // No '.' gives npos, so substr keeps the whole name.
    return name.substr(0, name.rfind('.'));
}

bool staysInJobFolders(const std::string& name)
{
    return name.find_first_of(std::string("/\0", 2)) == std::string::npos && name != "." && name != "..";
}
