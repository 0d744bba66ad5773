/*
 * Checks which sub-application the main application picks for a pair of run mode and sub-mode, and
 * what entering and starting that pair changes. The tests share a fixture's application: enter()
 * takes the pair, and its result is asserted because the later checks depend on it. The choice is
 * tested both as a plain lookup and through enter(), where the sub-application already current can
 * alter the result.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "../uiceby/productlayoutflag.h"
#include "uiceby/uicebyproductlayout.h"
#include "uickelto2/cuimainapp.h"
#include "uickelto2/cuisubappdqp.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuisubappsewing.h"
#include "shellfixture.h"
#include "uuii/iuuiwindowmanager.h"

namespace uickelto2_tests {

using MainAppTest = ShellFixture;

TEST_F(MainAppTest, CreateBuildsTheFiveSubApplicationsOnTheProductScreen) {
    EXPECT_EQ(app_->subApps().size(), 5u);
    int32_t width = 0;
    int32_t height = 0;
    UUII::IUUIWindowManager::getScreenSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(app_->getStateName(), "initialized");
}

// The embroidery sub-application's initialise step turns the product-layout flag on; nothing turns
// it off.
class ProductLayoutStart : public ShellFixture {
protected:
    // As a member it is constructed before SetUp and the test body run, and destroyed after
    // TearDown.
    ebytest::ProductLayoutFlag flag_{false};
};

TEST_F(ProductLayoutStart, TheEmbroideryInitialiseSetsTheFlag) {
    // Sewing goes first to show that entering just any sub-application leaves the flag alone.
    ASSERT_TRUE(enter(0, 0));
    EXPECT_FALSE(UICEby::gEbyProductLayout) << "before the embroidery screen";
    ASSERT_TRUE(enter(1, 0));
    EXPECT_EQ(app_->getCurrentSubApp(), app_->embroideryApp());
    EXPECT_TRUE(UICEby::gEbyProductLayout);
    ASSERT_TRUE(enter(0, 0));
    EXPECT_TRUE(UICEby::gEbyProductLayout) << "never cleared";
}

TEST_F(MainAppTest, TheRunModeAndSubModeChooseTheSubApplication) {
    UICI::IUISubApp* sewing = app_->sewingApp();
    UICI::IUISubApp* dqp = app_->dqpApp();
    UICI::IUISubApp* embroidery = app_->embroideryApp();
    UICI::IUISubApp* service = app_->serviceApp();
    UICI::IUISubApp* setup = app_->setupApp();
    // Some sub-modes outweigh the run mode: 1/0 gives embroidery but 1/6 gives dqp, and 7/0 gives
    // none but 7/91 gives sewing.
    struct Case {
        int32_t runMode;
        int32_t subMode;
        UICI::IUISubApp* chosen;
    };
    // Nothing current: run mode 2 takes the service.
    const Case cases[] = {{0, 0, sewing},  {1, 0, embroidery}, {2, 0, service},      {2, 64, service},
                          {3, 1, setup},   {4, 0, service},    {5, 0, setup},        {6, 6, dqp},
                          {7, 0, nullptr}, {8, 0, nullptr},    {7, 91, sewing},      {8, 91, sewing},
                          {1, 6, dqp},     {0, 5, dqp},        {2, 131, embroidery}, {3, 132, embroidery}};
    for (const Case& c : cases)
        EXPECT_EQ(app_->subAppForMode(c.runMode, c.subMode), c.chosen) << c.runMode << "/" << c.subMode;
}

TEST_F(MainAppTest, ServiceSubModesWhileSewingKeepTheSewingScreen) {
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(app_->getCurrentSubApp(), app_->sewingApp());
    // The same pair gives the service in the table above; here sewing is already current and
    // stays.
    ASSERT_TRUE(enter(2, 64));
    EXPECT_EQ(app_->getCurrentSubApp(), app_->sewingApp());
    // Sub-mode 1 is not kept, so run mode 2 leaves sewing after all.
    ASSERT_TRUE(enter(2, 1));
    EXPECT_EQ(app_->getCurrentSubApp(), app_->serviceApp());
}

TEST_F(MainAppTest, StartingARunModeShowsTheChosenSubApplicationsScreen) {
    ASSERT_TRUE(enter(2, 7));
    app_->start();
    threads_.drain();
    EXPECT_EQ(app_->serviceApp()->shownRunMode(), 2);
    EXPECT_EQ(app_->serviceApp()->shownSubMode(), 7);
    // Run mode 4 also belongs to the service, so this start changes the mode shown without
    // changing the sub-application.
    ASSERT_TRUE(enter(4, 0));
    app_->start();
    threads_.drain();
    // Production test's default sub-mode is shown as "IdlePAM".
    EXPECT_EQ(app_->serviceApp()->shownScreenSubMode(), 2);
}

}  // namespace uickelto2_tests
