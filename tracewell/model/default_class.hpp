#pragma once
// The class of a shape read from a file that gives it none (no label, an empty name): the class the
// class dialog answered without a person gives, so no shape is ever stored without one.

#include <string>

namespace tracewell {

inline const std::string defaultClass = "default";

// `classe`, or the default class when it is empty.
inline std::string classOrDefault(std::string classe)
{
    return classe.empty() ? defaultClass : classe;
}

}  // namespace tracewell
