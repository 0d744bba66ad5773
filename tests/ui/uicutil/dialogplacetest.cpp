// Where the small windows' dialogs and the message boxes appear: over the machine's screen,
// the window manager's root window, whether that is the whole kit screen or a panel inside the
// simulation frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "msgi/imsgchannel.h"
#include "peg/pegthing.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/uikit.h"
#include "symi/cconfirmationtoken.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uicutil/uiwindialog.h"
#include "uif/cuifpanel.h"
#include "uuii/iuuimgr.h"

namespace uicutil_tests {

namespace {

using peg::PegRectangle;

struct Host : UUII::IUUIMGR {
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    uint32_t getDefaultPriority() const override { return 29; }
};

// The simulation's window manager: the machine's screen is a panel inside the frame.
struct FrameWindows : UUII::IUUIMGR::CDefaultWindowManager {
    peg::PegThing* screen = nullptr;
    peg::PegThing* rootWindow() override { return screen; }
};

// A screen of the machine that counts its drawings.
struct Screen : peg::PegThing {
    using PegThing::PegThing;
    int drawn = 0;
    void draw() override { ++drawn; }
};

class ContentBox : public UICUtil::IUIWinMsgBox {
public:
    using IUIWinMsgBox::IUIWinMsgBox;
    UIF::CUIFWidget* createRootWidget() override { return new UIF::CUIFPanel(0, 0, 400, 280, 0, 0); }
};

struct Setup {
    const char* name;
    int32_t kitWidth;
    int32_t kitHeight;
    bool frame;  // the machine's screen is a panel at (136, 6) in the frame
};

class DialogPlace : public ::testing::TestWithParam<Setup> {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        kit_ = std::make_unique<testsupport::UiKit>(GetParam().kitWidth, GetParam().kitHeight);
        if (GetParam().frame) {
            screen_ = new peg::PegThing(PegRectangle::sized(136, 6, 800, 480));
            screen_->initClient();
            kit_->manager().add(screen_, false);
            windows_.screen = screen_;
            host_.setWindowManager(&windows_);
        }
        UUII::IUUIMGR::registerInstance(&host_);
        kit_->queue().idleHook = [this] {
            if (!whileShown_) return false;
            auto step = std::move(whileShown_);
            whileShown_ = nullptr;
            step();
            return true;
        };
    }
    void TearDown() override {
        kit_->queue().idleHook = nullptr;
        UUII::IUUIMGR::clearInstance();
        kit_.reset();
    }
    peg::PegThing* root() { return GetParam().frame ? screen_ : &kit_->manager(); }
    // Where a dialog of a 400 x 280 content centred on the machine's screen lies.
    PegRectangle centred() {
        const PegRectangle& r = root()->realRect();
        return PegRectangle::sized(r.left + 200, r.top + 100, 400, 280);
    }
    void onUi(testsupport::FunctionRef body) { threads_.runOn(ui_, body); }

    testsupport::NullSystemMGR system_;
    msgitest::Threads threads_;
    OMThread* ui_ = threads_.thread("UI", 21);
    std::unique_ptr<testsupport::UiKit> kit_;
    Host host_;
    FrameWindows windows_;
    peg::PegThing* screen_ = nullptr;
    std::function<void()> whileShown_;
};

TEST_P(DialogPlace, DialogsAndMessageBoxesOpenCentredOverTheMachinesScreen) {
    EXPECT_EQ(UICUtil::dialogParent(), root());

    // What the dialog hides is drawn again when it closes.
    auto* below = new Screen(root()->realRect());
    root()->add(below, false);
    kit_->settle();

    auto* open = new UIF::CUIFPanel(0, 0, 400, 280, 0, 0);
    ASSERT_TRUE(UICUtil::openDialog(open));
    EXPECT_FALSE(below->isVisible());
    ASSERT_NE(open->parent(), nullptr);
    EXPECT_EQ(open->parent()->parent(), root());
    EXPECT_EQ(open->parent()->realRect(), centred());
    // The dialog is as large as its content and draws no frame of its own: the content lies
    // exactly where the dialog is, whole, not pushed right and down by a frame's width.
    const PegRectangle contentPlace = centred();
    EXPECT_EQ(open->realRect(), contentPlace);
    EXPECT_EQ(open->clipRect(), contentPlace);
    const int drawnBefore = below->drawn;
    UICUtil::closeDialog(open);
    kit_->settle();
    EXPECT_EQ(root()->firstChild(), below);
    EXPECT_TRUE(below->isVisible());
    EXPECT_GT(below->drawn, drawnBefore);

    // Modal ones cover the machine's screen, not the frame around it, with their content centred.
    auto* shown = new UIF::CUIFPanel(0, 0, 400, 280, 0, 0);
    PegRectangle content;
    PegRectangle dialog;
    peg::PegThing* parent = nullptr;
    whileShown_ = [&] {
        content = shown->realRect();
        dialog = shown->parent()->realRect();
        parent = shown->parent()->parent();
        UICUtil::closeDialog(shown);
    };
    ASSERT_TRUE(UICUtil::showDialog(shown));
    EXPECT_EQ(parent, root());
    EXPECT_EQ(content, contentPlace);
    EXPECT_EQ(dialog, root()->realRect());

    onUi([&] {
        ContentBox box(0, "Hello", UICUtil::IUIWinMsgBox::ParameterPtr());
        parent = nullptr;
        whileShown_ = [&] {
            content = box.rootWidget()->realRect();
            parent = box.rootWidget()->parent()->parent();
            box.confirm(0);
        };
        EXPECT_EQ(box.show(), 0);
    });
    EXPECT_EQ(parent, root());
    EXPECT_EQ(content, contentPlace);
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogPlace,
                         ::testing::Values(Setup{"MachineScreenOnly", 800, 480, false},
                                           Setup{"SimulationFrame", 1124, 735, true}),
                         [](const ::testing::TestParamInfo<Setup>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace uicutil_tests
