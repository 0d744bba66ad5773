// The embroidery sub-application's creation: the combined design on the engine's combination and
// the thread charts on it, which load the first thread chart of the archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ebyappfixture.h"
#include "hgd/choop.h"
#include "sddi/idevicemgr.h"
#include "support/textstore.h"
#include "ui/uicutil/catalogfixture.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uiceby/cuicebyapp.h"
#include "uiceby/cuicebyendlesseby.h"
#include "uiceby/cuicebydrawer.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebythreadbrand.h"
#include "support/tracecapture.h"
#include "uiceby/cuiactionebyok.h"
#include "uiceby/cuiactionebyselecthoop.h"
#include "uiceby/cuiactionebystitchout.h"
#include "uiceby/cuiactionebytransformdesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cuicebymodelincrementknobactions.h"
#include "uici/cuiconfirmationtoken.h"
#include "uici/iuiconfirmationcb.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uicutil/cuimodelvalue.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uif/cuifmodelcb.h"

namespace uiceby_tests {

using CThreadList = UICEby::CUICEbyThreadBrand::CThreadList;

namespace {

// Keeps the order of the list, so comparing the result checks the order of the threads as well as
// their numbers. The numbers are copied into strings and stay valid when the list changes.
std::vector<std::string> codesOf(CThreadList* list) {
    std::vector<std::string> codes;
    for (size_t i = 0; i < list->threadCount(); ++i) codes.push_back(list->threadAt(i)->getNumber());
    return codes;
}

using EbyAppCreation = EbyAppFixture;

}  // namespace

TEST_F(EbyAppCreation, TheThreadChartsOnTheCombinedDesignLoadTheFirstThreadChart) {
    // The archive has to be written before make(), because the charts are loaded while the
    // sub-application is created. The paint chart comes first and the expected cotton chart last,
    // so neither taking the first member written nor ignoring the file type would pass.
    charts(
        {{"Tqx Paint.pch", "7,Tqx Paint,Ochre,,200,150,0\r\n"},
         {"Tqx Poly 40.tch", "101,Tqx Poly 40,Red,,255,0,0\r\n"},
         {"Tqx Cotton 30.tch", "0201,Tqx Cotton 30,Grey,,128,128,128\r\n0202,Tqx Cotton 30,White,,255,255,255\r\n"}});
    ui([&] {
        // Constructed but never created, this instance shows that the constructor alone makes
        // neither part. It lives and dies inside the UI thread call.
        EbyApp before;
        EXPECT_EQ(before.getCombinedDesign(), nullptr);
        EXPECT_EQ(before.getThreadBrand(), nullptr);
    });
    EbyApp& app = make();
    ui([&] {
        UICEby::CUICEbyThreadBrand* brand = app.getThreadBrand();
        ASSERT_NE(brand, nullptr);
        ASSERT_NE(app.getCombinedDesign(), nullptr);
        EXPECT_EQ(brand->getDesign(), app.getCombinedDesign());
        // The first thread chart as the archive lists its members.
        EXPECT_EQ(brand->getChartListModel()->selectedName(), "tqx cotton 30.tch");
        // The chart has the numbers as 0201 and 0202; the list gives them without the leading
        // zero.
        EXPECT_EQ(codesOf(brand->getThreadList()), (std::vector<std::string>{"201", "202"}));

        // The design is the engine's combination: a layer made current there is followed.
        UICEby::CUICEbyCombinedDesign* design = app.getCombinedDesign();
        auto* stitches = new UEPI::CSimpleStitchIterator();
        UEPI::CStitchIteratorAccess access(stitches);
        // Four stitches at x 0, 10, 20 and 30, all with function 0, are enough for a design with a
        // stop layer at index 0.
        for (int x = 0; x < 40; x += 10) stitches->addStitch(static_cast<float>(x), 0, 0);
        ASSERT_NE(design->addStitchDesign(access), nullptr);
        UEPI::IThreadData* thread = design->getStopLayer(0)->getThreadData();
        // Brand and number are set before the layer is selected, because the selection is what
        // makes the thread list look for a match. Number 202 is the second thread of the loaded
        // chart, hence the expected position 1. The test never tells the thread list about the
        // change itself, so the position can only come from the list following the design.
        thread->setBrand("Tqx Cotton 30");
        thread->setNumber("202");
        design->selectStopLayer(0);
        EXPECT_EQ(brand->getThreadList()->value(), 1);
        design->removeAllDesigns();

        // Terminated, the sub-application holds neither.
        app.terminateChildren();
        // The sub-application itself is still alive here. TearDown terminates it afterwards, so
        // its own termination also has to work with these parts already gone.
        EXPECT_EQ(app.getCombinedDesign(), nullptr);
        EXPECT_EQ(app.getThreadBrand(), nullptr);
    });
}

TEST_F(EbyAppCreation, WithoutAChartArchiveTheThreadListIsEmpty) {
    // No chart archive is written for this test. The thread charts must still be created, with a
    // highest chart index of -1, meaning there is no chart to select, and no threads.
    EbyApp& app = make();
    ui([&] {
        ASSERT_NE(app.getThreadBrand(), nullptr);
        EXPECT_EQ(app.getThreadBrand()->getChartListModel()->maximum(), -1);
        EXPECT_EQ(app.getThreadBrand()->getThreadList()->threadCount(), 0u);
    });
}

}  // namespace uiceby_tests

namespace uiceby_tests {

namespace {

// Counts the notifications of a model. The model keeps a plain pointer to it, so an instance on
// the stack has to be removed as observer before it goes out of scope.
class Notices : public UIF::CUIFModelCB {
public:
    void modelChanged() override { ++count; }
    int count = 0;
};

}  // namespace

TEST_F(EbyAppCreation, EveryComponentExistsAfterCreateAndNoneBefore) {
    ui([&] {
        EbyApp before;
        EXPECT_EQ(before.getControl(), nullptr);
        EXPECT_EQ(before.getModelHoop(), nullptr);
        EXPECT_EQ(before.getDrawer(), nullptr);
        EXPECT_EQ(before.getEndlessEby(), nullptr);
        EXPECT_EQ(before.getStitchOutAction(), nullptr);
        EXPECT_EQ(before.getSetupActiveModel(), nullptr);
    });
    EbyApp& app = make();
    ui([&] {
        // Untyped pointers let components of unrelated classes share one list. A failure prints
        // the zero-based position, so the order here is the key to reading it: 0 is the action
        // that adds a design and 28 is the combined design.
        const std::vector<const void*> components = {app.getAddDesignAction(),
                                                     app.getAdjustThreadTensionAction(),
                                                     app.getCalibrateAction(),
                                                     app.getChangeStitchSettingsAction(),
                                                     app.getChangeThreadBrandAction(),
                                                     app.getCheckDesignBottomLeftAction(),
                                                     app.getCheckDesignBottomRightAction(),
                                                     app.getCheckDesignCenterAction(),
                                                     app.getCheckDesignOutlineAction(),
                                                     app.getCheckDesignTopLeftAction(),
                                                     app.getCheckDesignTopRightAction(),
                                                     app.getDeleteDesignAction(),
                                                     app.getEditDesignAction(),
                                                     app.getEndlessFillHoopAction(),
                                                     app.getEscapeAction(),
                                                     app.getGoToUserStitchAction(),
                                                     app.getMoveHoopToThreadingPositionAction(),
                                                     app.getNewDesignAction(),
                                                     app.getOKAction(),
                                                     app.getSaveDesignAction(),
                                                     app.getSelectDesignByNumberAction(),
                                                     app.getSelectHoopAction(),
                                                     app.getSkipStitchesAction(),
                                                     app.getStartShaperAction(),
                                                     app.getStitchOutAction(),
                                                     app.getUndoSkipStitchesAction(),
                                                     app.getInvokeSYMModeFactoryAction(),
                                                     app.getSaveRestoreParamsAction(),
                                                     app.getCombinedDesign(),
                                                     app.getControl(),
                                                     app.getDrawer(),
                                                     app.getEndlessEby(),
                                                     app.getModelHoop(),
                                                     app.getIncrementKnobActions(),
                                                     app.getThreadBrand(),
                                                     app.getStorageDeviceCatalog(),
                                                     app.getVFMActionDelegator(),
                                                     app.getSetupActiveModel()};
        for (size_t i = 0; i < components.size(); ++i) EXPECT_NE(components[i], nullptr) << i;
        // These checks compare addresses, not contents: a component working on a second design or
        // hoop model would miss the changes made through the others.
        EXPECT_EQ(app.getControl()->getCombinedDesign(), app.getCombinedDesign());
        EXPECT_EQ(app.getCombinedDesign()->getHoopModel(), app.getModelHoop());
        // The drawer and endless embroidery work on the same design and hoop as the control.
        EXPECT_EQ(app.getDrawer()->getCombinedDesign(), app.getCombinedDesign());
        EXPECT_EQ(app.getDrawer()->getHoopModel(), app.getModelHoop());
        EXPECT_EQ(app.getControl()->getDrawer(), app.getDrawer());
        EXPECT_EQ(app.getControl()->getEndlessEby(), app.getEndlessEby());
        // The catalogue reports to the control, so device events reach the same object that asks
        // for the designs.
        EXPECT_EQ(app.getStorageDeviceCatalog()->callback(), app.getControl());
        EXPECT_STREQ(app.getName(), "EbyApp");
        // The qualified call bypasses virtual dispatch and reaches the name of the base class,
        // which the test's subclass overrides.
        EXPECT_STREQ(app.UICEby::CUICEbyApp::getName(), "UISubAppEmbroidery");
        // The caller owns the action it gets back; the unique pointer deletes it at the end of
        // this call, still on the UI thread.
        std::unique_ptr<UICEby::CUIActionEbyTransformDesign> move(app.createTransformDesignAction(1));
        EXPECT_EQ(move->getKind(), 1);
    });
}

TEST_F(EbyAppCreation, SetupSetsTheSetupModelAndTheModeChangeIsAcknowledgedAtOnce) {
    EbyApp& app = make();
    ui([&] {
        // The model holds 1 while setup is active and 0 once it is left.
        app.enterSetup();
        EXPECT_EQ(app.getSetupActiveModel()->value(), 1);
        app.exitSetup();
        EXPECT_EQ(app.getSetupActiveModel()->value(), 0);
        // Flag and callback are locals of this function, so the confirmation has to arrive before
        // it returns. A failed confirmation leaves the flag false and so fails the check.
        bool done = false;
        class Done : public UICI::IUIConfirmationCB {
        public:
            explicit Done(bool* done) : done_(done) {}
            void onUIConfirmDone() override { *done_ = true; }
            void onUIConfirmFailed() override {}

        private:
            bool* done_;
        } callback(&done);
        app.prepareModeChange(
            UICI::CUIConfirmationTokenRef(new UICI::CUIConfirmationToken(UICI::CUIConfirmationTokenRef(), &callback)));
        // No drain comes between the request and this check, so an acknowledgement that went
        // through a message queue would arrive too late to pass.
        EXPECT_TRUE(done);
    });
}

TEST_F(EbyAppCreation, TheKnobFunctionRepeatsAndMinusFourSwitchesOnlyFourOff) {
    EbyApp& app = make();
    ui([&] {
        UICEby::CUICEbyModelIncrementKnobActions* knobs = app.getIncrementKnobActions();
        Notices notices;
        knobs->addObserver(&notices);
        // Before any value is set the function is -1, which is also what switching a function off
        // leaves.
        EXPECT_EQ(knobs->value(), -1);
        // The notices field is the running total after the step, not the number the step adds.
        struct Step {
            float value;
            float function;
            int notices;
        };
        // Setting 0 replaces the initial -1 and notifies; 0.7 still means function 0 and adds
        // nothing. After 4 is set, -4 switches it off and gives -1. With function 2 active, -4
        // leaves the 2 in place but still notifies, taking the total from 4 to 5. Setting 2 once
        // more changes nothing and stays silent.
        for (const Step& s : {Step{0, 0, 1}, Step{0.7f, 0, 1}, Step{4, 4, 2}, Step{-4, -1, 3}, Step{2, 2, 4},
                              Step{-4, 2, 5}, Step{2, 2, 5}}) {
            knobs->setValue(s.value);
            EXPECT_EQ(knobs->value(), s.function) << s.value;
            EXPECT_EQ(notices.count, s.notices) << s.value;
        }
        // The model outlives this call while the observer does not, so it is taken off here.
        knobs->removeObserver(&notices);
        // The hoop selection of the screen selects nothing.
        const int32_t hoop = app.getModelHoop()->getSelectedHoopIndex();
        // The selected index is read before the action and compared after it, so the test holds
        // whichever hoop is selected at the start.
        app.getSelectHoopAction()->perform(nullptr);
        EXPECT_EQ(app.getModelHoop()->getSelectedHoopIndex(), hoop);
    });
}

TEST_F(EbyAppCreation, WithoutABusTheControlsActionsAreNotStarted) {
    EbyApp& app = make();
    ui([&] {
        // The capture has to exist before isStarted() is called, because the trace is written
        // during that call. One call is expected to leave exactly one line.
        testsupport::TraceCapture capture;
        EXPECT_FALSE(app.getOKAction()->isStarted());
        EXPECT_EQ(capture.count("CUIActionEbyControl: no MSBI::IMsgBusMGR available!"), 1);
    });
}

// The sub-application over a device manager held in memory: which device its catalogue is asked
// for when the main window is shown.
class EbyAppShown : public EbyAppFixture {
protected:
    // The base comes first, then the store and the device manager, all before a test calls make(),
    // so the sub-application never meets a missing device manager.
    void SetUp() override {
        EbyAppFixture::SetUp();
        HGD::CHoop::setPersistenceForTest(&store_);
        manager_ = uicutil_tests::catalogtest::installManager();
        // The devices the rows open or expect to be asked for have to be known to the manager
        // beforehand.
        for (const char* name : {UICEby::CUICEbyControl::kMyDesign, UICEby::CUICEbyControl::kUserDesigns,
                                 UICEby::CUICEbyControl::kTestDesigns})
            manager_->add(name);
    }
    // The reverse of SetUp: the base terminates the sub-application and drains the threads while
    // the device manager and the hoop store are still there, and only then are these removed.
    void TearDown() override {
        EbyAppFixture::TearDown();
        uicutil_tests::catalogtest::removeManager();
        HGD::CHoop::setPersistenceForTest(nullptr);
    }
    // The catalogue and the control initialised; started, the control leaves the first choice for editing.
    void initialize(EbyApp& app, bool started) {
        // The catalogue is made ready before the control, which is its callback and asks it for
        // devices.
        ui([&] {
            app.getStorageDeviceCatalog()->isStarted();  // finds the device manager
            app.getStorageDeviceCatalog()->initialize(UICI::CUIConfirmationTokenRef());
            app.getControl()->initialize(UICI::CUIConfirmationTokenRef());
        });
        threads_.drain();
        // Without a start the control stays in waitingForStart, the state the test expects for a
        // row that is not editing.
        if (!started) return;
        ui([&] { app.getControl()->start(); });
        threads_.drain();
        // Posted only after the drain above, so the control has finished starting when the escape
        // reaches it.
        ui([&] { app.getControl()->post(new UICEby::evUICEbyEscape()); });
        threads_.drain();
    }

    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    uicutil_tests::catalogtest::FakeManager* manager_ = nullptr;
};

// One case of showing the main window. An empty asked list demands that no device is asked for at
// all. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct ShownRow {
    const char* name;
    bool editing;  // started and editing
    bool shown;    // the catalogue showing "MyDesign"
    int32_t subMode;
    std::vector<std::string> asked;  // the devices the showing asks for
    const char* state;
};

class EbyAppShownIn : public EbyAppShown, public ::testing::WithParamInterface<ShownRow> {};

TEST_P(EbyAppShownIn, OpensTheDesignsOfTheSubModeAndLeavesSetup) {
    const ShownRow& row = GetParam();
    EbyApp& app = make();
    initialize(app, row.editing);
    if (row.shown) {
        // This opening goes through the same manager that keeps the asked list, which is why the
        // test later compares only what was added after it.
        ui([&] { app.getStorageDeviceCatalog()->openDevice(UICEby::CUICEbyControl::kMyDesign, {}, false); });
        threads_.drain();
    }
    std::string state;
    ui([&] { state = app.getControl()->getStateName(); });
    // Checks the starting point first, so that a fault in the preparation is not mistaken for a
    // wrong reaction to the showing.
    ASSERT_EQ(state, row.editing ? "editDesign" : "waitingForStart");
    // Setup is entered on purpose: the model then stands at 1, and the 0 expected later can only
    // come from showing the window.
    ui([&] { app.enterSetup(); });
    // Marks the end of the list before the showing. With one device asked for so far this is 1,
    // and the comparison starts at the second entry.
    const auto before = static_cast<std::ptrdiff_t>(manager_->asked.size());
    ui([&] { app.showMainWindow(1, row.subMode); });
    threads_.drain();
    EXPECT_EQ(std::vector<std::string>(manager_->asked.begin() + before, manager_->asked.end()), row.asked);
    ui([&] {
        state = app.getControl()->getStateName();
        EXPECT_EQ(app.getSetupActiveModel()->value(), 0);
    });
    // The state was read after the drain, so it is the one the control settles in, not one it
    // passes through.
    EXPECT_EQ(state, row.state);
}

// Sub-mode 131 asks for the test designs even though a device is already shown, and moves the
// control to newDesign_select. Sub-mode 4 asks for the user designs only when no device is shown;
// with one shown it asks for nothing and editing goes on. In both rows with sub-mode 4 the control
// keeps the state it had before.
INSTANTIATE_TEST_SUITE_P(
    Rows, EbyAppShownIn,
    ::testing::Values(
        ShownRow{"TestSubMode", true, true, 131, {UICEby::CUICEbyControl::kTestDesigns}, "newDesign_select"},
        ShownRow{
            "OtherSubModeWithoutADevice", false, false, 4, {UICEby::CUICEbyControl::kUserDesigns}, "waitingForStart"},
        ShownRow{"OtherSubModeWithADeviceShown", true, true, 4, {}, "editDesign"}),
    [](const ::testing::TestParamInfo<ShownRow>& info) { return std::string(info.param.name); });

}  // namespace uiceby_tests
