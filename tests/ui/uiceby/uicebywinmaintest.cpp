// The embroidery main window: what it hands out of the sub-application, its parameter adapters,
// the objects made once for the process and the sideways release that deletes.
#include <gtest/gtest.h>

#include <vector>

#include "ebyappfixture.h"
#include "peg/pegthing.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uiceby/cuicebyapp.h"
#include "uiceby/cuicebycolorwheel.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebyshaper.h"
#include "uiceby/cuicebywinmain.h"
#include "uif/cuifposition.h"
#include "uif/iuifactioncb.h"

namespace uiceby_tests {

namespace {

using UICEby::CUICEbyWinMain;

class Window : public CUICEbyWinMain {
public:
    using CUICEbyWinMain::CUICEbyWinMain;
    void close() override {}
};

struct CountingAction : UIF::IUIFActionCB {
    std::vector<peg::PegThing*> sources;
    void perform(peg::PegThing* source) override { sources.push_back(source); }
};

using EbyWinMain = EbyAppFixture;

}  // namespace

TEST_F(EbyWinMain, TheSubApplicationsComponentsAndParameterAdapters) {
    charts({{"Tqx Poly 40.tch", "1,Tqx Poly 40,Red,,255,0,0\r\n"}});
    EbyApp& app = make();
    ui([&] {
        Window window(app);
        EXPECT_EQ(window.getCombinedDesign(), app.getCombinedDesign());
        EXPECT_EQ(window.getThreadBrand(), app.getThreadBrand());
        EXPECT_EQ(window.getVFMActionDelegator(), app.actionDelegator());
        EXPECT_EQ(window.getActionInvokeSYMModeFactory(), app.modeFactory());
        EXPECT_NE(window.getThreadBrand(), nullptr);
        // The adapters come from the sub-application's cache, shared by its windows.
        Window other(app);
        UICI::CUIParamAdapter* adapter = window.parameterAdapter(591);
        ASSERT_NE(adapter, nullptr);
        adapter->retain();
        EXPECT_EQ(other.parameterAdapter(591), adapter);
        EXPECT_EQ(app.parameters().adapter(591), adapter);
        EXPECT_FALSE(window.hasParameters());
        adapter->release();
    });
}

TEST_F(EbyWinMain, TheProcessWideObjectsAreTheSameOnASecondRequest) {
    EbyApp& app = make();
    ui([&] {
        Window window(app);
        Window other(app);
        UICEby::CUICEbyColorWheel* wheel = window.getColorWheel();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(window.getColorWheel(), wheel);
        EXPECT_EQ(other.getColorWheel(), wheel);
        EXPECT_EQ(window.getShaper(), nullptr);
        auto* shaper = new UICEby::CUICEbyShaper(app.getCombinedDesign(), app.getControl());
        shaper->retain();
        EXPECT_EQ(window.getShaper(), shaper);
        EXPECT_EQ(other.getShaper(), shaper);
        // The shaper's own tests make one of their own.
        shaper->release();
        EXPECT_EQ(UICEby::CUICEbyShaper::getInstance(), nullptr);
    });
}

TEST(EbyWinMainGesture, AReleaseBesideTheWidgetPerformsTheAction) {
    peg::PegThing widget(peg::PegRectangle{100, 50, 199, 89});
    auto* action = new CountingAction();
    action->retain();
    auto* gesture = new CUICEbyWinMain::CActionGestureDelete(action);
    gesture->retain();
    struct Case {
        int32_t x;
        int32_t y;
        bool performed;
    };
    // On either edge nothing happens, one pixel beyond it does; the height does not matter.
    for (const Case& c : {Case{99, 60, true}, Case{100, 60, false}, Case{150, 60, false}, Case{199, 60, false},
                          Case{200, 60, true}, Case{150, 300, false}, Case{250, -40, true}}) {
        action->sources.clear();
        UIF::CUIFPosition release;
        release.x = c.x;
        release.y = c.y;
        gesture->perform(&widget, release);
        EXPECT_EQ(action->sources, c.performed ? std::vector<peg::PegThing*>{&widget} : std::vector<peg::PegThing*>{})
            << c.x << "," << c.y;
    }
    // The gesture retains its action and lets it go with itself (the sanitizers see a use after
    // the last release or a leak).
    gesture->release();
    action->release();
}

TEST(EbyWinMainGestureDeathTest, AGestureWithoutAnActionIsFatal) {
    EXPECT_DEATH(CUICEbyWinMain::CActionGestureDelete(nullptr), "cuicebywinmain");
}

}  // namespace uiceby_tests
