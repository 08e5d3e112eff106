#pragma once
// The order in which an NTFS folder lists its names: upper-cased, then compared UTF-16 code unit by
// code unit. Sorting by it gives the same image list, label numbers and export order on every
// machine, whatever order the local file system lists a folder in.

#include <string>
#include <vector>

namespace tracewell {

// True when `a` (UTF-8) is listed before `b`. Names equal once upper-cased keep a fixed order by
// their bytes, so the order is total.
bool listedBefore(const std::string& a, const std::string& b);

void sortAsListed(std::vector<std::string>& names);

}  // namespace tracewell
