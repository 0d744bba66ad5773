#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kici/cmsgkickeystatechanged.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uicutil/iuiwinsystemmode.h"
#include "uif/iuiftextprovider.h"
#include "uicutil/iuiwinwelcome.h"
#include "uif/cuifpanel.h"
#include "wfci/cmsgwfcacceptnewfootcontrol.h"
#include "wfci/cmsgwfcnewfootcontroldetected.h"
#include "wfci/cmsgwfcnewfootcontrolpedalpressed.h"

namespace uicutil_tests {

using UICUtil::IUIWinSystemMode;
using UICUtil::IUIWinWelcome;

struct Welcome : IUIWinWelcome {
    void close() override {}
};

TEST(WelcomeWindowBase, TheStatusMovesOnlyAsAllowedAndDebugTextSetsTheDebugSequence) {
    Welcome window;
    EXPECT_EQ(window.appStatus(), 0);
    struct Step {
        const char* text;  // null: a status
        int32_t status;
        int32_t expected;
    };
    const Step steps[] = {{nullptr, 1, 1}, {"Hello", 0, 1}, {"debug", 0, 1}, {"DEBUG ", 0, 1},
                          {"DEBUG", 0, 4}, {nullptr, 1, 4}, {nullptr, 0, 4}, {nullptr, 2, 2},
                          {"DEBUG", 0, 4}, {nullptr, 3, 3}, {nullptr, 1, 1}};
    for (const Step& step : steps) {
        if (step.text != nullptr)
            window.setWelcomeText(step.text);
        else
            window.setAppStatus(step.status);
        EXPECT_EQ(window.appStatus(), step.expected) << (step.text ? step.text : "status") << " " << step.status;
        EXPECT_EQ(window.appStatusModel()->value(), static_cast<float>(step.expected));
    }
    window.setWelcomeText(std::string(150, 'w').c_str());
    EXPECT_EQ(std::string(window.welcomeText()), std::string(99, 'w'));
    EXPECT_STREQ(window.textModel()->textProvider()->text(), window.welcomeText());
    window.setWelcomeText(nullptr);
    EXPECT_EQ(std::string(window.welcomeText()).size(), 99u);
}

// A system-mode window whose tree is a counted panel.
struct SystemMode : IUIWinSystemMode {
    int built = 0;
    UIF::CUIFPanel* createRootWidget() override {
        ++built;
        return new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    }
};

struct Accepted : WFCI::CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlReceiver {
    std::vector<std::string> ids;
    void onMsgWFCAcceptNewFootControl(const WFCI::CMsgWFCAcceptNewFootControl& m) override { ids.push_back(m.getID()); }
};

class SystemModeWindow : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        onUi([this] {
            window_ = new SystemMode();
            accepted_ = new Accepted();
        });
    }
    void TearDown() override {
        onUi([this] {
            delete window_;
            delete accepted_;
        });
    }
    void mode(int32_t runMode, int32_t subMode) {
        onUi([&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, subMode); });
    }
    void key(bool pressed) {
        onUi([&] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(600, pressed); });
    }

    SystemMode* window_ = nullptr;
    Accepted* accepted_ = nullptr;
};

TEST_F(SystemModeWindow, SwitchedOnSubModesOpenItAndKey600TogglesTheMachineStatePage) {
    onUi([&] { window_->setSubModeShown(158, true); });
    mode(0, 158);
    EXPECT_TRUE(window_->isShown());
    EXPECT_EQ(window_->currentSubMode(), 158);
    EXPECT_EQ(window_->subModeModel()->value(), 158);
    key(true);
    EXPECT_EQ(window_->subModeModel()->value(), 163);
    key(false);  // releases change nothing
    key(true);   // still the machine-state page while a sub-mode is current
    EXPECT_EQ(window_->subModeModel()->value(), 163);
    onUi([&] { window_->close(); });
    EXPECT_TRUE(window_->isShown());
    EXPECT_EQ(window_->subModeModel()->value(), 158);
    // Leaving for a mode that is not switched on closes it.
    mode(0, 0);
    EXPECT_FALSE(window_->isShown());
    key(true);
    EXPECT_TRUE(window_->isShown());
    key(true);
    EXPECT_FALSE(window_->isShown());
    EXPECT_EQ(window_->built, 2);
}

TEST_F(SystemModeWindow, ModesOutsideTheTablesChangeNothing) {
    onUi([&] { window_->setSubModeShown(158, true); });
    mode(0, 158);
    for (auto [runMode, subMode] : {std::pair{9, 0}, {-1, 0}, {0, 163}, {0, -5}, {70000, 158}}) mode(runMode, subMode);
    EXPECT_TRUE(window_->isShown());
    EXPECT_EQ(window_->currentSubMode(), 158);
    EXPECT_EQ(window_->runModeModel()->value(), 0);
    onUi([&] {
        window_->setRunModeShown(9, true);
        window_->setSubModeShown(163, true);
        EXPECT_FALSE(window_->isRunModeShown(9));
        EXPECT_FALSE(window_->isSubModeShown(163));
    });
}

TEST_F(SystemModeWindow, ANewFootControlIsAcceptedOnlyWhilePairing) {
    onUi([&] {
        WFCI::CMsgWFCNewFootControlDetected::CMsgWFCNewFootControlDetectedSender().send("F1");
        WFCI::CMsgWFCNewFootControlPedalPressed::CMsgWFCNewFootControlPedalPressedSender().send("F1");
    });
    EXPECT_EQ(window_->newFootControl(), "F1");
    EXPECT_TRUE(accepted_->ids.empty());
    onUi([&] { window_->setSubModeShown(159, true); });
    mode(0, 159);
    onUi([&] { WFCI::CMsgWFCNewFootControlPedalPressed::CMsgWFCNewFootControlPedalPressedSender().send("F1"); });
    EXPECT_EQ(accepted_->ids, std::vector<std::string>{"F1"});
}

}  // namespace uicutil_tests
