#pragma once
// Lighter EXPECT and ASSERT of equality, order and truth: gtest's own comparisons, failure texts
// and reports, with the outcome object and the report's helper kept out of the test body. In the
// body an assertion is one call and a test of its result, and a failure one object and one call,
// where gtest's form makes five calls with their unwinding paths at each assertion: the test
// programs' debug units compile in some 4 % less time. The precompiled header of the test
// programs includes this after gtest.

#include <gtest/gtest.h>

namespace testsupport {

// The failure text of an outcome (a copy that the report frees), or null when it held.
const char* failureOf(const ::testing::AssertionResult& outcome);

// The failure text of a condition of EXPECT_TRUE and its kin, or null when it held.
const char* failedCondition(bool holds, const char* text, const char* actual, const char* expected);
const char* failedCondition(const ::testing::AssertionResult& outcome, const char* text, const char* actual,
                            const char* expected);
template <class Condition>
const char* failedCondition(const Condition& condition, const char* text, const char* actual, const char* expected) {
    return failedCondition(::testing::AssertionResult(condition), text, actual, expected);
}

template <class A, class B>
const char* failedEq(const char* aText, const char* bText, const A& a, const B& b) {
    return failureOf(::testing::internal::EqHelper::Compare(aText, bText, a, b));
}
template <class A, class B>
const char* failedNe(const char* aText, const char* bText, const A& a, const B& b) {
    return failureOf(::testing::internal::CmpHelperNE(aText, bText, a, b));
}
template <class A, class B>
const char* failedLe(const char* aText, const char* bText, const A& a, const B& b) {
    return failureOf(::testing::internal::CmpHelperLE(aText, bText, a, b));
}
template <class A, class B>
const char* failedLt(const char* aText, const char* bText, const A& a, const B& b) {
    return failureOf(::testing::internal::CmpHelperLT(aText, bText, a, b));
}
template <class A, class B>
const char* failedGe(const char* aText, const char* bText, const A& a, const B& b) {
    return failureOf(::testing::internal::CmpHelperGE(aText, bText, a, b));
}
template <class A, class B>
const char* failedGt(const char* aText, const char* bText, const A& a, const B& b) {
    return failureOf(::testing::internal::CmpHelperGT(aText, bText, a, b));
}

// A failed assertion at its place: reported with the message streamed into it, as gtest's
// helper reports it; frees the failure text.
struct Failure {
    ::testing::TestPartResult::Type type;
    const char* file;
    int line;
    const char* text;
    void operator=(const ::testing::Message& message) const;
};

}  // namespace testsupport

// The statement of an assertion whose failure text `failed` gives; `leave` is return for a fatal one.
#define TQX_ASSERTION_(failed, type, leave)                                                              \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                                        \
    if (const char* const tqx_failure = (failed); tqx_failure == nullptr)                                \
        ;                                                                                                \
    else                                                                                                 \
        leave ::testsupport::Failure{::testing::TestPartResult::type, __FILE__, __LINE__, tqx_failure} = \
            ::testing::Message()
#define TQX_EXPECT2_(failed, v1, v2) TQX_ASSERTION_(::testsupport::failed(#v1, #v2, v1, v2), kNonFatalFailure, )
#define TQX_ASSERT2_(failed, v1, v2) TQX_ASSERTION_(::testsupport::failed(#v1, #v2, v1, v2), kFatalFailure, return )

#undef EXPECT_EQ
#undef EXPECT_NE
#undef EXPECT_LE
#undef EXPECT_LT
#undef EXPECT_GE
#undef EXPECT_GT
#define EXPECT_EQ(val1, val2) TQX_EXPECT2_(failedEq, val1, val2)
#define EXPECT_NE(val1, val2) TQX_EXPECT2_(failedNe, val1, val2)
#define EXPECT_LE(val1, val2) TQX_EXPECT2_(failedLe, val1, val2)
#define EXPECT_LT(val1, val2) TQX_EXPECT2_(failedLt, val1, val2)
#define EXPECT_GE(val1, val2) TQX_EXPECT2_(failedGe, val1, val2)
#define EXPECT_GT(val1, val2) TQX_EXPECT2_(failedGt, val1, val2)

// ASSERT_EQ and its kin name these.
#undef GTEST_ASSERT_EQ
#undef GTEST_ASSERT_NE
#undef GTEST_ASSERT_LE
#undef GTEST_ASSERT_LT
#undef GTEST_ASSERT_GE
#undef GTEST_ASSERT_GT
#define GTEST_ASSERT_EQ(val1, val2) TQX_ASSERT2_(failedEq, val1, val2)
#define GTEST_ASSERT_NE(val1, val2) TQX_ASSERT2_(failedNe, val1, val2)
#define GTEST_ASSERT_LE(val1, val2) TQX_ASSERT2_(failedLe, val1, val2)
#define GTEST_ASSERT_LT(val1, val2) TQX_ASSERT2_(failedLt, val1, val2)
#define GTEST_ASSERT_GE(val1, val2) TQX_ASSERT2_(failedGe, val1, val2)
#define GTEST_ASSERT_GT(val1, val2) TQX_ASSERT2_(failedGt, val1, val2)

// EXPECT_TRUE and its kin name these.
#undef GTEST_EXPECT_TRUE
#undef GTEST_EXPECT_FALSE
#undef GTEST_ASSERT_TRUE
#undef GTEST_ASSERT_FALSE
#define GTEST_EXPECT_TRUE(condition) \
    TQX_ASSERTION_(::testsupport::failedCondition(condition, #condition, "false", "true"), kNonFatalFailure, )
#define GTEST_EXPECT_FALSE(condition) \
    TQX_ASSERTION_(::testsupport::failedCondition(!(condition), #condition, "true", "false"), kNonFatalFailure, )
#define GTEST_ASSERT_TRUE(condition) \
    TQX_ASSERTION_(::testsupport::failedCondition(condition, #condition, "false", "true"), kFatalFailure, return )
#define GTEST_ASSERT_FALSE(condition) \
    TQX_ASSERTION_(::testsupport::failedCondition(!(condition), #condition, "true", "false"), kFatalFailure, return )
