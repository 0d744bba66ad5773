#pragma once
// A lighter registration of the cases of TEST and TEST_F: each case registers through one call
// with a function that makes it, instead of a factory class of its own and the temporaries of a
// code location at every case. The case classes, names, places and fixtures are gtest's own;
// the precompiled header of the test programs includes this after gtest.

#include <gtest/gtest.h>

namespace testsupport {

using MakeTest = ::testing::Test* (*)();

// Registers the case `name` of `suite` at file:line, made by `make`.
::testing::TestInfo* registerTest(const char* suite, const char* name, const char* file, int line,
                                  ::testing::internal::TypeId fixtureId, ::testing::internal::SetUpTestSuiteFunc setUp,
                                  ::testing::internal::TearDownTestSuiteFunc tearDown, MakeTest make);

template <class Case>
::testing::Test* makeTest() {
    return new Case;
}

// The suite's set-up and tear-down looked up once per fixture, not at every case.
template <class Fixture>
::testing::TestInfo* registerTestOf(const char* suite, const char* name, const char* file, int line,
                                    ::testing::internal::TypeId fixtureId, MakeTest make) {
    return registerTest(suite, name, file, line, fixtureId,
                        ::testing::internal::SuiteApiResolver<Fixture>::GetSetUpCaseOrSuite(file, line),
                        ::testing::internal::SuiteApiResolver<Fixture>::GetTearDownCaseOrSuite(file, line), make);
}

}  // namespace testsupport

// gtest's definition of a case (gtest-internal.h) with the registration above.
#undef GTEST_TEST_
#define GTEST_TEST_(test_suite_name, test_name, parent_class, parent_id)                               \
    static_assert(sizeof(GTEST_STRINGIFY_(test_suite_name)) > 1, "test_suite_name must not be empty"); \
    static_assert(sizeof(GTEST_STRINGIFY_(test_name)) > 1, "test_name must not be empty");             \
    class GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) : public parent_class {                   \
    public:                                                                                            \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() = default;                                \
        ~GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() override = default;                      \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                                             \
        (const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) &) = delete;                         \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) & operator=(                                \
            const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) &) = delete;                      \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                                             \
        (GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) &&) noexcept = delete;                     \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) & operator=(                                \
            GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) &&) noexcept = delete;                  \
                                                                                                       \
    private:                                                                                           \
        void TestBody() override;                                                                      \
        [[maybe_unused]] static ::testing::TestInfo* const test_info_;                                 \
    };                                                                                                 \
                                                                                                       \
    ::testing::TestInfo* const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::test_info_ =        \
        ::testsupport::registerTestOf<parent_class>(                                                   \
            #test_suite_name, #test_name, __FILE__, __LINE__, (parent_id),                             \
            &::testsupport::makeTest<GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)>);             \
    void GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::TestBody()
