#pragma once

#include <string>

#include <gtest/gtest.h>

#include "config/ConfigWriter.h"

namespace tarn::test {

// The file image of a configuration, to compare whole configurations byte for byte.
inline std::string bytesOf(const Configuration& c) {
    std::string out;
    EXPECT_TRUE(serializeConfiguration(c, out));
    return out;
}

} // namespace tarn::test
