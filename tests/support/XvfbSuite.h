#pragma once

#include <gtest/gtest.h>

#include "support/XvfbServer.h"

namespace tarn::test {

// A test suite whose tests share one X server of their own, started before the first test and
// ended after the last; each test is skipped when the server could not start. Derived is the
// suite's class, so that each suite has a server of its own.
template <typename Derived> class XvfbSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server() = new XvfbServer; }
    static void TearDownTestSuite() {
        delete server();
        server() = nullptr;
    }
    void SetUp() override {
        if (!server()->started()) {
            GTEST_SKIP() << server()->problem();
        }
    }

    static XvfbServer*& server() {
        static XvfbServer* running = nullptr;
        return running;
    }
};

} // namespace tarn::test
