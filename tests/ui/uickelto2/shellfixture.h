#pragma once
// The main application on a UI test thread over a real message bus: created,
// attached and initialised in SetUp, de-initialised and terminated in TearDown.
// A screen test shows the generator's pictures in place of the archives.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pictures.h"
#include "support/uibus.h"
#include "support/uiparameters.h"
#include "uici/cuiparamadapter.h"
#include "uici/iuimainapp.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewstitchsnapshot.h"
#include "uickelto2/cuimainapp.h"
#include "uif/cuiflist.h"

namespace uickelto2_tests {

using RootToken = testsupport::UiRootToken;

using testsupport::publishParameter;

// The process-wide looks that the sewing screens write, put back as a test found them.
class SewLooksKept {
public:
    SewLooksKept()
        : stitchColour_(UICSew::CUICSewStitchSnapshot::stitchColour()),
          forbiddenColour_(UICSew::CUICSewStitchSnapshot::forbiddenColour()),
          scaleXMaximum_(UICI::CUIParamAdapter::scaleXMaximum()) {}
    ~SewLooksKept() { restore(); }
    void restore() const {
        UICSew::CUICSewDisplaySettings::reset();
        UICSew::CUICSewStitchSnapshot::setStitchColour(stitchColour_);
        UICSew::CUICSewStitchSnapshot::setForbiddenColour(forbiddenColour_);
        UICI::CUIParamAdapter::setScaleXMaximum(scaleXMaximum_);
        UIF::CUIFList::setGlobalOption(UIF::CUIFList::kOptionKeepScrollButtons, false);
    }

private:
    uint32_t stitchColour_;
    uint32_t forbiddenColour_;
    std::optional<float> scaleXMaximum_;
};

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
    // The pictures go first, when shown.
    void TearDown() override {
        if (pictures_) hidePictures();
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
    // The generator's pictures, with those of the further manifests, in place of the
    // application's bitmap stream factory (the archives of its working folder); after SetUp.
    template <class Pictures = PictureFactory>
    void showPictures(const std::vector<std::string>& further = {}) {
        archives_ = UIF::getBitmapStreamFactory();
        UIF::setBitmapStreamFactory(nullptr);
        pictures_ = std::make_unique<Pictures>(further);
    }
    // Lets the pictures go and puts the archives back.
    void hidePictures() {
        pictures_.reset();
        UIF::setBitmapStreamFactory(archives_);
    }

    SewLooksKept looks_;
    UICKelto2::CUIMainApp* app_ = nullptr;
    bool created_ = false;
    UIF::IUIFBitmapStreamFactory* archives_ = nullptr;
    std::unique_ptr<PictureFactory> pictures_;
};

}  // namespace uickelto2_tests
