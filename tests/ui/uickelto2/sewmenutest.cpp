#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "peg/pegconstants.h"
#include "peg/pegrecords.h"
#include "pictures.h"
#include "shellfixture.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsewing.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"

namespace uickelto2_tests {

namespace {

// The sewing screen of a running sewing sub-application, its pictures drawn by the generator.
class SewMenu : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        archives_ = UIF::getBitmapStreamFactory();
        UIF::setBitmapStreamFactory(nullptr);
        pictures_.emplace();
        ASSERT_TRUE(enter(0, 0));
        threads_.runOn(ui_, [this] { app_->sewingApp()->showMainWindow(0, 0); });
        threads_.drain();
        settle();
    }
    void TearDown() override {
        pictures_.reset();
        UIF::setBitmapStreamFactory(archives_);
        ShellFixture::TearDown();
    }
    UICKelto2::CUIWinSewing* window() { return app_->sewingApp()->mainWindow(); }
    UIF::CUIFWidget* widget(const char* name) {
        UIF::CUIFWidget* w = window()->widgetNamed(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A click on the named widget, as its button performs it, on the UI thread.
    void click(const char* name) {
        UIF::CUIFWidget* w = widget(name);
        threads_.runOn(ui_, [w] { w->performClickActions(); });
        threads_.drain();
        settle();
    }
    void settle() {
        kit_.settle();
        kit_.ticks(12);
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }
    std::string typed() {
        std::string text;
        threads_.runOn(ui_, [&] { text = window()->control()->patternNumberTextModel()->text(); });
        threads_.drain();
        return text;
    }
    testsupport::UiKit kit_;
    UIF::IUIFBitmapStreamFactory* archives_ = nullptr;
    std::optional<PictureFactory> pictures_;
};

}  // namespace

TEST_F(SewMenu, TheNumberSearchTypesDigitsTakesTheLastBackAndStartsEmptyEachTime) {
    struct Step {
        const char* key;
        const char* text;  // the typed number after the key
    };
    const Step steps[] = {{"menuDigit1", "1"},           {"menuDigit0", "10"},        {"menuDigit7", "107"},
                          {"menuNumberBackSpace", "10"}, {"menuDigit5", "105"},       {"menuNumberField", ""},
                          {"menuDigit9", "9"},           {"menuNumberBackSpace", ""}, {"menuNumberBackSpace", ""}};
    for (const Step& s : steps) {
        click(s.key);
        EXPECT_EQ(typed(), s.text) << s.key;
    }
    // Shown again, the field is empty whatever was typed before.
    click("menuDigit4");
    ASSERT_EQ(typed(), "4");
    UIF::CUIFWidget* field = widget("menuNumberField");
    threads_.runOn(ui_, [field] {
        peg::PegMessage show;
        show.type = peg::kMsgShow;
        field->message(show);
    });
    threads_.drain();
    EXPECT_EQ(typed(), "");
}

TEST_F(SewMenu, ConfirmingANumberNoFolderHoldsShowsQuestionMarks) {
    for (const char* key : {"menuDigit9", "menuDigit9", "menuDigit9", "menuNumberConfirm"}) click(key);
    EXPECT_EQ(typed(), "???");
}

}  // namespace uickelto2_tests
