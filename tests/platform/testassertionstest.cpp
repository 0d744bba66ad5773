// The test programs' lighter assertions (support/testassertions.h) against gtest's own forms of
// the same assertions: each failure is reported with the same kind, place and text.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testassertionstest {

// gtest's definitions of the assertions that the support header replaces (gtest.h).
#define GTEST_EXPECT_EQ_AS_GTEST(a, b) EXPECT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, a, b)
#define GTEST_ASSERT_EQ_AS_GTEST(a, b) ASSERT_PRED_FORMAT2(::testing::internal::EqHelper::Compare, a, b)
#define GTEST_EXPECT_NE_AS_GTEST(a, b) EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperNE, a, b)
#define GTEST_ASSERT_NE_AS_GTEST(a, b) ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperNE, a, b)
#define GTEST_EXPECT_LE_AS_GTEST(a, b) EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperLE, a, b)
#define GTEST_EXPECT_LT_AS_GTEST(a, b) EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperLT, a, b)
#define GTEST_ASSERT_GE_AS_GTEST(a, b) ASSERT_PRED_FORMAT2(::testing::internal::CmpHelperGE, a, b)
#define GTEST_EXPECT_GT_AS_GTEST(a, b) EXPECT_PRED_FORMAT2(::testing::internal::CmpHelperGT, a, b)
#define GTEST_EXPECT_TRUE_AS_GTEST(c) GTEST_TEST_BOOLEAN_(c, #c, false, true, GTEST_NONFATAL_FAILURE_)
#define GTEST_EXPECT_FALSE_AS_GTEST(c) GTEST_TEST_BOOLEAN_(!(c), #c, true, false, GTEST_NONFATAL_FAILURE_)
#define GTEST_ASSERT_TRUE_AS_GTEST(c) GTEST_TEST_BOOLEAN_(c, #c, false, true, GTEST_FATAL_FAILURE_)
#define GTEST_ASSERT_FALSE_AS_GTEST(c) GTEST_TEST_BOOLEAN_(!(c), #c, true, false, GTEST_FATAL_FAILURE_)

struct Report {
    ::testing::TestPartResult::Type type;
    std::string file;
    int line;
    std::string message;
    bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << report.type << " " << report.file << ":" << report.line << " " << report.message;
}

// What the statement reports, with its failures kept from the running case.
template <class Statement>
std::vector<Report> reportsOf(Statement statement) {
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter capture(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::vector<Report> reports;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        reports.push_back(
            {result.type(), result.file_name() ? result.file_name() : "", result.line_number(), result.message()});
    }
    return reports;
}

struct Case {
    const char* name;
    void (*ours)();
    void (*gtests)();
};

// Both forms on one line, so that they report the same place.
#define OURS_AND_GTESTS(ours, gtests) \
    caseOf(                           \
        #ours, [] { ours; }, [] { gtests; })
constexpr Case caseOf(const char* name, void (*ours)(), void (*gtests)()) { return {name, ours, gtests}; }

const std::string kWord = "stitch";
int* const kNoPointer = nullptr;
const std::unique_ptr<int> kNoObject;

::testing::AssertionResult failsWithReason() { return ::testing::AssertionFailure() << "the reason"; }
::testing::AssertionResult holdsWithReason() { return ::testing::AssertionSuccess() << "the reason"; }

const Case kCases[] = {
    OURS_AND_GTESTS(EXPECT_EQ(1, 2), GTEST_EXPECT_EQ_AS_GTEST(1, 2)),
    OURS_AND_GTESTS(EXPECT_EQ(1, 1), GTEST_EXPECT_EQ_AS_GTEST(1, 1)),
    OURS_AND_GTESTS(EXPECT_EQ(kWord, "seam") << "note " << 3, GTEST_EXPECT_EQ_AS_GTEST(kWord, "seam") << "note " << 3),
    OURS_AND_GTESTS(EXPECT_EQ(nullptr, &kWord), GTEST_EXPECT_EQ_AS_GTEST(nullptr, &kWord)),
    OURS_AND_GTESTS(EXPECT_EQ(1.5, 2), GTEST_EXPECT_EQ_AS_GTEST(1.5, 2)),
    OURS_AND_GTESTS(ASSERT_EQ(2u, kWord.size()), GTEST_ASSERT_EQ_AS_GTEST(2u, kWord.size())),
    OURS_AND_GTESTS(EXPECT_NE(kWord, "stitch"), GTEST_EXPECT_NE_AS_GTEST(kWord, "stitch")),
    OURS_AND_GTESTS(ASSERT_NE(kNoPointer, nullptr) << "none", GTEST_ASSERT_NE_AS_GTEST(kNoPointer, nullptr) << "none"),
    OURS_AND_GTESTS(EXPECT_LE(3, 2), GTEST_EXPECT_LE_AS_GTEST(3, 2)),
    OURS_AND_GTESTS(EXPECT_LT(2, 2), GTEST_EXPECT_LT_AS_GTEST(2, 2)),
    OURS_AND_GTESTS(EXPECT_LT(1, 2), GTEST_EXPECT_LT_AS_GTEST(1, 2)),
    OURS_AND_GTESTS(ASSERT_GE(1, 2), GTEST_ASSERT_GE_AS_GTEST(1, 2)),
    OURS_AND_GTESTS(EXPECT_GT(kWord.size(), 10u), GTEST_EXPECT_GT_AS_GTEST(kWord.size(), 10u)),
    OURS_AND_GTESTS(EXPECT_TRUE(kWord.empty()), GTEST_EXPECT_TRUE_AS_GTEST(kWord.empty())),
    OURS_AND_GTESTS(EXPECT_TRUE(!kWord.empty()), GTEST_EXPECT_TRUE_AS_GTEST(!kWord.empty())),
    OURS_AND_GTESTS(EXPECT_TRUE(kNoPointer) << "a note", GTEST_EXPECT_TRUE_AS_GTEST(kNoPointer) << "a note"),
    OURS_AND_GTESTS(EXPECT_TRUE(kNoObject), GTEST_EXPECT_TRUE_AS_GTEST(kNoObject)),
    OURS_AND_GTESTS(EXPECT_TRUE(failsWithReason()), GTEST_EXPECT_TRUE_AS_GTEST(failsWithReason())),
    OURS_AND_GTESTS(EXPECT_FALSE(kWord.size()), GTEST_EXPECT_FALSE_AS_GTEST(kWord.size())),
    OURS_AND_GTESTS(EXPECT_FALSE(holdsWithReason()), GTEST_EXPECT_FALSE_AS_GTEST(holdsWithReason())),
    OURS_AND_GTESTS(EXPECT_FALSE(failsWithReason()), GTEST_EXPECT_FALSE_AS_GTEST(failsWithReason())),
    OURS_AND_GTESTS(ASSERT_TRUE(kWord == "seam"), GTEST_ASSERT_TRUE_AS_GTEST(kWord == "seam")),
    OURS_AND_GTESTS(ASSERT_FALSE(&kWord) << "set", GTEST_ASSERT_FALSE_AS_GTEST(&kWord) << "set"),
};

TEST(TestAssertions, ReportAsGtestsOwnFormsDo) {
    for (const Case& c : kCases) {
        const std::vector<Report> ours = reportsOf(c.ours);
        EXPECT_EQ(ours, reportsOf(c.gtests)) << c.name;
        EXPECT_LE(ours.size(), 1u) << c.name;
    }
}

// A fatal failure leaves the function; the rest of the statement's function does not run.
TEST(TestAssertions, AFatalFailureLeavesTheFunctionAndEachOperandIsTakenOnce) {
    int taken = 0;
    bool after = false;
    const std::vector<Report> reports = reportsOf([&] {
        ASSERT_EQ(++taken, 2);
        after = true;
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, ::testing::TestPartResult::kFatalFailure);
    EXPECT_FALSE(after);
    EXPECT_EQ(taken, 1);
    reportsOf([&] {
        EXPECT_TRUE(++taken == 5);
        EXPECT_FALSE(++taken == 3);
        EXPECT_NE(++taken, 9);
        after = true;
    });
    EXPECT_TRUE(after);
    EXPECT_EQ(taken, 4);
}

}  // namespace testassertionstest
