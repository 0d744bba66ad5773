#include <gtest/gtest.h>

#include "uicstp/cuicstpapp.h"
#include "uicstp/cuicstpwinsetup.h"

namespace uicstp_tests {

// The setup sub-modes with a page of their own choose it; the others leave the page.
TEST(SetupPage, EachSetupSubModeChoosesItsPageOrLeavesIt) {
    const struct {
        int32_t subMode;
        int32_t card;
    } cases[] = {{0, 0}, {1, 0}, {22, 1}, {160, 2}, {2, -1}, {21, -1}, {23, -1}, {161, -1}};
    for (const auto& c : cases) EXPECT_EQ(UICStp::CUICStpApp::pageOf(c.subMode), c.card) << c.subMode;
}

namespace {

struct Window : UICStp::CUICStpWinSetup {
    using CUICStpWinSetup::CUICStpWinSetup;
    void close() override {}
};

}  // namespace

TEST(SetupWinBaseDeathTest, ABaseWithoutApplicationIsFatal) { EXPECT_DEATH(Window(nullptr), "cuicstpwinsetup"); }

}  // namespace uicstp_tests
