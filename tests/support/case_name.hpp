#pragma once
// Readable names for table-driven tests: the case's `name` field with non-alphanumerics as '_'.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tracewell {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name + "_" + std::to_string(info.index);
    }
};

}  // namespace tracewell
