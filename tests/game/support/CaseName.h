#pragma once

#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// A table case's test name: the words of its `name` run together ("a tap from up" → "atapfromup").
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    }
};

}  // namespace testing_support
