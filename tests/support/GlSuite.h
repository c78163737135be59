#pragma once
// Base of the GL test groups that draw straight into a context: one hidden
// window and context for the whole group (made once, since making one costs
// more than most of the tests that draw into it), checked before every test.
#include <gtest/gtest.h>

#include "GlContext.h"

namespace tovrel::test {

class GlSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gl = new GlContext(); }
    static void TearDownTestSuite()
    {
        delete s_gl;
        s_gl = nullptr;
    }

    // Groups that set up more call this first and stop on its failure.
    void SetUp() override { ASSERT_TRUE(s_gl->Ok()) << s_gl->Error(); }

    static const GlContext& Gl() { return *s_gl; }

    static inline GlContext* s_gl = nullptr;
};

} // namespace tovrel::test
