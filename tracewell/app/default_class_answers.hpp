#pragma once
// The class dialog answered without a person, as tracewell-batch answers it and as the desktop
// program answers the import named on its command line: a point question gets the default point
// class, every other question (polygons, rectangles) the default polygon class.

#include "foundations/ui.hpp"
#include "model/default_class.hpp"

#include <string>

namespace tracewell {

struct DefaultClasses {
    std::string pointClass = defaultClass;
    std::string polygonClass = defaultClass;
};

ClassAnswer answerWithDefaults(const ClassRequest& request, const DefaultClasses& classes);

}  // namespace tracewell
