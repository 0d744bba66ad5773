/*
 * Registers a test case with gtest from a plain function that makes it. registerTest wraps that
 * function in a factory object and hands it over with the case's names, place and fixture hooks;
 * gtest calls the factory when the case is about to run.
 */
#include "support/testregistration.h"

namespace testsupport {

namespace {

// The factory gtest keeps for a case: it calls the case's own maker.
class CaseFactory final : public ::testing::internal::TestFactoryBase {
public:
    explicit CaseFactory(MakeTest make) : make_(make) {}
    ::testing::Test* CreateTest() override { return make_(); }

private:
    MakeTest make_;
};

}  // namespace

::testing::TestInfo* registerTest(const char* suite, const char* name, const char* file, int line,
                                  ::testing::internal::TypeId fixtureId, ::testing::internal::SetUpTestSuiteFunc setUp,
                                  ::testing::internal::TearDownTestSuiteFunc tearDown, MakeTest make) {
    // The two null pointers mean that the case has neither a type nor a value parameter. gtest
    // takes ownership of the factory.
    return ::testing::internal::MakeAndRegisterTestInfo(suite, name, nullptr, nullptr,
                                                        ::testing::internal::CodeLocation(file, line), fixtureId, setUp,
                                                        tearDown, new CaseFactory(make));
}

}  // namespace testsupport
