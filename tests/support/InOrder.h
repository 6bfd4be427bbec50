#pragma once
// Checks that log or status texts hold the wanted ones in order, with any other
// lines allowed between them.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelnor::test {

inline ::testing::AssertionResult InOrder(const std::vector<std::string>& texts,
                                          const std::vector<std::string>& wanted) {
    auto at = texts.begin();
    for (const auto& text : wanted) {
        at = std::find(at, texts.end(), text);
        if (at == texts.end())
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << text << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

} // namespace pelnor::test
