#pragma once
// The main application on a UI test thread over a real message bus: created,
// attached and initialised in SetUp, de-initialised and terminated in TearDown.
#include <gtest/gtest.h>

#include "support/uibus.h"
#include "uici/iuimainapp.h"
#include "uickelto2/cuimainapp.h"

namespace uickelto2_tests {

using RootToken = testsupport::UiRootToken;

class ShellFixture : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        UICI::IUIMainApp::resetInitialUserSetupCheck();
        threads_.runOn(ui_, [this] {
            app_ = new UICKelto2::CUIMainApp(nullptr);
            created_ = app_->create();
        });
        ASSERT_TRUE(created_);
        ASSERT_TRUE(app_->resolveRelations());
        ASSERT_TRUE(app_->attachThread(ui_));
        RootToken root;
        app_->initialize(root.take());
        threads_.drain();
        ASSERT_TRUE(root.done());
    }
    void TearDown() override {
        RootToken root;
        app_->deinitialize(root.take());
        threads_.drain();
        EXPECT_TRUE(root.done());
        app_->terminate();
        threads_.drain();
        UiBusFixture::TearDown();
    }
    // Enters the run mode and answers whether its token was confirmed.
    bool enter(int32_t runMode, int32_t subMode) {
        RootToken token;
        app_->enterRunMode(runMode, subMode, token.take());
        threads_.drain();
        return token.done();
    }

    UICKelto2::CUIMainApp* app_ = nullptr;
    bool created_ = false;
};

}  // namespace uickelto2_tests
