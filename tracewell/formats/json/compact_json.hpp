#pragma once
// A value read from another tool's file as compact JSON text, to be written back where it stood:
// ASCII only, as our writer's, every number reading back to the same value (a real number that is
// whole keeps its ".0", so that Python reads it back as a float, as it wrote it).

#include <rapidjson/document.h>

#include <string>

namespace tracewell {

std::string compactJson(const rapidjson::Value& value);

}  // namespace tracewell
