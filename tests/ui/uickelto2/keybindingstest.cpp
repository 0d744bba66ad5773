// The machine keys and knobs as the main application and its sub-applications bind them: the
// help keys, the knobs on the map, each screen's mode keys, the repeating sewing offset keys,
// the sewing screens' keys and looks, the keys off while setup runs over a screen, and the test
// commands of the test sub-application;
// the test sub-application's test panel in the window manager's application window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "maci/cmsgmacchangesystemmode.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/cmsgsewrewindtostart.h"
#include "maci/cmsgmacchangetoprevioussystemmode.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegnotebook.h"
#include "peg/pegprompt.h"
#include "peg/pegvertlist.h"
#include "shellfixture.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "uicsew/cuicsewapp.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelhistory.h"
#include "uicsew/iuicsewwinmuseguide.h"
#include "uicutil/cuifavoritefunction.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uickelto2/cuisubappdqp.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebycontrol.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuicsewwinmuseguide.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuisubapptest.h"
#include "uickelto2/cuiwinmsgbox.h"
#include "uickelto2/cuiwinsystemmode.h"
#include "uickelto2/root.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uuii/iuuimgr.h"

namespace uickelto2_tests {

using UICUtil::CUIVFMActionDelegator;

// The functions of the added bindings, in ascending order.
std::vector<int32_t> boundFunctions(const CUIVFMActionDelegator* keys) {
    std::vector<int32_t> functions;
    for (const CUIVFMActionDelegator::CActionDelegator* binding : keys->addedBindings())
        functions.push_back(binding->getFunctionId());
    // The order of binding is dropped but duplicates are kept, so a function bound twice shows up
    // twice and breaks an exact comparison such as {39, 41}.
    std::sort(functions.begin(), functions.end());
    return functions;
}

// The function fires: the bindings it starts, and a repeating binding it may end, hear it.
void fire(const CUIVFMActionDelegator* keys, int32_t function) {
    // A repeating binding listens for a second function, the one that ends it, while its countdown
    // runs. With 6 held, firing 8 therefore reaches the binding of 6 although that binding's own
    // function id is 6; with no countdown running, 8 reaches only bindings made for 8.
    for (CUIVFMActionDelegator::CActionDelegator* binding : keys->addedBindings())
        if (binding->getFunctionId() == function || binding->countdown() != 0) binding->onFunction(function);
}

// The delegator's clock moves on.
void elapse(const CUIVFMActionDelegator* keys, uint32_t ms) {
    // Time is handed to each binding directly, so a test decides to the millisecond when a
    // repetition falls due.
    for (CUIVFMActionDelegator::CActionDelegator* binding : keys->addedBindings()) binding->tick(ms);
}

// One flag per binding in the delegator's own order, so the result can be compared with a vector
// of the same length that is all true or all false.
std::vector<bool> enabledFlags(const CUIVFMActionDelegator* keys) {
    std::vector<bool> flags;
    for (const CUIVFMActionDelegator::CActionDelegator* binding : keys->addedBindings())
        flags.push_back(binding->isEnabled());
    return flags;
}

// The mode requests as the machine controller receives them.
struct ModeRequests : MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
                      MACI::CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeReceiver {
    void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& m) override {
        // Run mode first, then sub mode: a request for run mode 3 and sub mode 160 becomes "mode
        // 3/160", the form used in the tables of expected lines below.
        lines.add("mode " + std::to_string(m.getRunMode()) + "/" + std::to_string(m.getSubMode()));
    }
    void onMsgMACChangeToPreviousSystemMode(const MACI::CMsgMACChangeToPreviousSystemMode&) override {
        lines.add("previous");
    }
    msgitest::Log<std::string> lines;
};

// The change requests of the sewing offset.
struct OffsetRequests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    // Limits this receiver to parameter 214, the same id under which the test publishes the
    // offset.
    OffsetRequests() { subscribe(214); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        // The temporary value is logged, as that is where the requested offset travels; the
        // parameter's other value would not show the step.
        values.add(m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asFloat());
    }
    msgitest::Log<float> values;
};

class MainAppKeys : public ShellFixture {
protected:
    void welcome(const char* text) {
        onUi([&] {
            // The handler is called directly on the UI thread instead of going over the bus, so
            // the new text has been handled by the time this helper returns.
            app_->onMsgPARParameterChanged(PARI::CMsgPARParameterChanged(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(259, new PARI::CVariant(text)))));
        });
    }
    void press(const CUIVFMActionDelegator* keys, int32_t function) {
        onUi([&] { fire(keys, function); });
        // Settling comes after the UI call has returned, so that what the key set off is finished
        // before the caller looks at windows or models.
        kit_.settle();
    }
    // What the function sends: a mode request, or the bus's request for the previous run mode,
    // to rewind the pattern or to clear the stitch settings.
    std::string sentBy(const CUIVFMActionDelegator* keys, int32_t function) {
        // A new receiver for each call keeps requests of an earlier key out of the result. It has
        // to exist before the function fires, and it is both made and deleted on the UI thread.
        onUi([&] { requests_ = new ModeRequests(); });
        testsupport::UiBusRecorder bus{20, MSBI::CMsgSewRewindToStart::TYPE, MSBI::CMsgSewResetStitchSettings::TYPE};
        onUi([&] { fire(keys, function); });
        std::vector<std::string> lines = requests_->lines.values();
        // The recorder only counts messages by type; 20 is the type reported here as the request
        // for the previous run mode.
        if (bus.count(20) != 0) lines.push_back("previous run mode");
        if (bus.count(MSBI::CMsgSewRewindToStart::TYPE) != 0) lines.push_back("rewind");
        if (bus.count(MSBI::CMsgSewResetStitchSettings::TYPE) != 0) lines.push_back("clear stitch settings");
        onUi([&] {
            delete requests_;
            requests_ = nullptr;
        });
        // The result starts with the function number, for example "22: mode 1/0". Only the last
        // line is reported, with bus requests placed after mode requests, so a function that sent
        // both a mode request and a rewind would read "rewind". An empty log gives "nothing".
        return std::to_string(function) + ": " + (lines.empty() ? "nothing" : lines.back());
    }

    testsupport::UiKit kit_;
    ModeRequests* requests_ = nullptr;
};

// Function 39 changes its meaning with the welcome text while the set of bound functions stays
// {39, 41}. Each stage therefore checks both the set and the effect of a press, since the set
// alone would not show which action is behind 39.
TEST_F(MainAppKeys, TheHelpKeyOpensTheContextHelpUnlessTheDebugWelcomeTextGivesItTheMachineState) {
    const CUIVFMActionDelegator* keys = app_->vfmActionDelegator();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(boundFunctions(keys), (std::vector<int32_t>{39, 41}));
    press(keys, 39);
    EXPECT_NE(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    // 41 closes the help that 39 opened; the dialog has to be gone before the text changes, or the
    // next check for no dialog would fail for the wrong reason.
    press(keys, 41);
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);

    welcome("DEBUG");
    EXPECT_EQ(boundFunctions(keys), (std::vector<int32_t>{39, 41}));
    press(keys, 39);
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_TRUE(app_->systemModeWindow()->isShown());
    // With the debug text, 39 is a toggle: the second press hides the window that the first one
    // showed.
    press(keys, 39);
    EXPECT_FALSE(app_->systemModeWindow()->isShown());

    welcome("DEBUG");  // once more: still one binding
    // Another text gives 39 its help action back. The list checked next would hold 39 twice if the
    // repeated "DEBUG" had added a binding or the swap had left the old one behind.
    welcome("Hello");
    EXPECT_EQ(boundFunctions(keys), (std::vector<int32_t>{39, 41}));
    press(keys, 39);
    EXPECT_NE(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_FALSE(app_->systemModeWindow()->isShown());
    press(keys, 41);
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
}

TEST_F(MainAppKeys, TheKnobsAndTheBoxFactoryAreInPlaceWhileTheMainApplicationIsInitialised) {
    EXPECT_NE(dynamic_cast<UICKelto2::CUIWinMsgBox::CFactory*>(UICUtil::IUIWinMsgBox::factory()), nullptr);
    // This pointer is used again after the application is deinitialised and initialised anew, so
    // the test also relies on the map outliving both steps while the encoders in it come and go.
    auto* map = dynamic_cast<UICUtil::CUIManualIncrementEncoder::CMIEMapAction*>(app_->encoderActionMap());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->findEncoder(1), app_->encoder1());
    EXPECT_EQ(map->findEncoder(2), app_->encoder2());
    EXPECT_NE(app_->encoder1(), nullptr);
    EXPECT_NE(app_->encoder2(), nullptr);

    // The token goes into the call, draining lets the threads finish the work, and only then can
    // the token tell whether the step is complete. Looking at the application before that would
    // race with it.
    RootToken down;
    app_->deinitialize(down.take());
    threads_.drain();
    ASSERT_TRUE(down.done());
    EXPECT_EQ(map->findEncoder(1), nullptr);
    EXPECT_EQ(map->findEncoder(2), nullptr);
    EXPECT_TRUE(app_->vfmActionDelegator()->addedBindings().empty());
    // The factory is registered by initialising and withdrawn by deinitialising, so no message box
    // factory is left behind for the time in between.
    EXPECT_EQ(UICUtil::IUIWinMsgBox::factory(), nullptr);

    RootToken up;
    app_->initialize(up.take());
    threads_.drain();
    ASSERT_TRUE(up.done());
    EXPECT_EQ(map->findEncoder(1), app_->encoder1());
    // Deinitialising emptied the bindings, so exactly two here means that the second run bound
    // them afresh without doubling.
    EXPECT_EQ(boundFunctions(app_->vfmActionDelegator()), (std::vector<int32_t>{39, 41}));
    EXPECT_NE(UICUtil::IUIWinMsgBox::factory(), nullptr);
}

TEST_F(MainAppKeys, TheFavouritesAreTheMainApplicationsOwn) {
    EXPECT_NE(app_->favorites(), nullptr);
    // The global accessor has to return the very object the application holds, not merely some
    // instance.
    EXPECT_EQ(UICUtil::CUIFavoriteFunction::instance(), app_->favorites());
    EXPECT_NE(UICUtil::CUIFavoriteFunction::getInvokeFavoriteAction(), nullptr);
}

// The same function may act differently by entry mode: 17 clears the stitch settings after entry
// in 0/0, but asks for the previous mode after entry in 7/91. The table pairs each entry mode with
// the screen it must lead to and the lines its keys must produce.
TEST_F(MainAppKeys, EachScreenBindsItsModeKeysForTheModeItWasEnteredIn) {
    struct Case {
        int32_t runMode;
        int32_t subMode;
        UICI::IUISubApp* app;
        // Each line serves twice: its leading number says which function to fire, and the whole
        // text is the expected result.
        std::vector<std::string> sent;
    };
    // Sewing and the stitch regulator bind 6 to 9 for the offset as well (below).
    const std::vector<Case> cases{
        {0,
         0,
         app_->sewingApp(),
         {"46: mode 3/160", "18: mode 3/1", "22: mode 1/0", "17: clear stitch settings", "16: rewind"}},
        {1, 0, app_->embroideryApp(), {"46: mode 3/160", "18: mode 3/1", "21: mode 0/0", "17: nothing"}},
        {6, 6, app_->dqpApp(), {"18: mode 3/1", "17: clear stitch settings", "16: rewind"}},
        {7, 91, app_->sewingApp(), {"17: previous", "22: mode 1/0", "16: rewind"}},
        {1, 132, app_->embroideryApp(), {"17: previous", "21: mode 0/0"}},
        {0, 5, app_->dqpApp(), {"17: previous", "18: mode 3/1", "16: rewind"}},
        {3, 1, app_->setupApp(), {"46: previous run mode", "18: previous run mode"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(enter(c.runMode, c.subMode));
        // Checked before any key is fired, so that a wrong screen is reported as such and not as a
        // list of wrong requests.
        ASSERT_EQ(app_->getCurrentSubApp(), c.app);
        const CUIVFMActionDelegator* keys = nullptr;
        // The cast covers both the sewing and the stitch regulator screen, which share this base.
        // Embroidery and setup offer their delegators through their own types and are picked by
        // comparing pointers; a screen that fits none of these stops at the check below.
        if (auto* sewing = dynamic_cast<UICSew::CUICSewApp*>(c.app)) keys = sewing->actionDelegator();
        if (c.app == app_->embroideryApp()) keys = app_->embroideryApp()->actionDelegator();
        if (c.app == app_->setupApp()) keys = app_->setupApp()->vfmActionDelegator();
        ASSERT_NE(keys, nullptr);
        std::vector<std::string> sent;
        // The conversion stops at the colon, so "46: mode 3/160" fires 46. The line built from the
        // actual requests is then compared with the complete expected text.
        for (const std::string& line : c.sent) sent.push_back(sentBy(keys, std::stoi(line)));
        EXPECT_EQ(sent, c.sent) << c.runMode << "/" << c.subMode;
    }
    // Setup left again: a screen paused under it would stay initialised through the shutdown, its
    // key timer running after this test's threads are gone.
    ASSERT_TRUE(enter(0, 0));
}

// Embroidery binds the stitch-out to 32 wherever it is entered, and the tutorial key 19, which
// toggles the control's tutorial, only in its own run mode.
TEST_F(MainAppKeys, EmbroideryBindsStitchOutAndTheTutorialKeyOnlyInItsRunMode) {
    ASSERT_TRUE(enter(1, 0));
    UICKelto2::CUISubAppEmbroidery* embroidery = app_->embroideryApp();
    ASSERT_EQ(app_->getCurrentSubApp(), embroidery);
    const CUIVFMActionDelegator* keys = embroidery->actionDelegator();
    std::vector<int32_t> bound = boundFunctions(keys);
    EXPECT_NE(std::find(bound.begin(), bound.end(), 32), bound.end());
    // Fatal, unlike the check for 32, because the rest of the test presses 19 and reads what it
    // changed.
    ASSERT_NE(std::find(bound.begin(), bound.end(), 19), bound.end());
    UIF::CUIFValueModel* tutorial = embroidery->getControl()->getTutorialIsActiveModel();
    // Starts at -1, which is neither of the two states, so a value that was never read cannot pass
    // for off (0) or on (1).
    float shown = -1;
    onUi([&] { shown = tutorial->value(); });
    EXPECT_EQ(shown, 0.0f);
    press(keys, 19);
    onUi([&] { shown = tutorial->value(); });
    EXPECT_EQ(shown, 1.0f);
    // The second press has to bring the model back to 0, which tells a toggle from a key that only
    // switches on.
    press(keys, 19);
    onUi([&] { shown = tutorial->value(); });
    EXPECT_EQ(shown, 0.0f);

    // Entered afresh from sewing, in the sewing run mode.
    ASSERT_TRUE(enter(0, 0));
    // Sub mode 132 leads to embroidery even in run mode 0, where 0/0 leads to sewing. This reaches
    // the same screen with the other run mode, and 0/0 just before makes sure that embroidery was
    // left and binds its keys anew.
    ASSERT_TRUE(enter(0, 132));
    ASSERT_EQ(app_->getCurrentSubApp(), embroidery);
    bound = boundFunctions(embroidery->actionDelegator());
    EXPECT_NE(std::find(bound.begin(), bound.end(), 32), bound.end());
    EXPECT_EQ(std::find(bound.begin(), bound.end(), 19), bound.end());
    ASSERT_TRUE(enter(0, 0));
}

// The published offset stays at 1.0 throughout, as no one publishes the requested values here.
// Every step therefore starts from 1.0: key 6 asks for 0.8 three times, not 0.8, 0.6 and 0.4, and
// key 7 asks for 1.2.
TEST_F(MainAppKeys, HoldingAnOffsetKeyStepsTheSewingOffsetUntilItsReleaseKey) {
    ASSERT_TRUE(enter(0, 0));
    const CUIVFMActionDelegator* keys = app_->sewingApp()->actionDelegator();
    EXPECT_EQ(boundFunctions(keys),
              (std::vector<int32_t>{6, 7, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 38, 40, 46}));
    OffsetRequests* requests = nullptr;
    onUi([&] {
        requests = new OffsetRequests();
        auto* offset = new PARI::CParameter(214, new PARI::CVariant(0.0f));
        // The two values differ on purpose: stepping down from the temporary 1.0 gives 0.8, while
        // stepping from the other value, 0.0, would give -0.2.
        offset->setTempValue(new PARI::CVariant(1.0f));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(offset));
    });
    // The press itself sends the first request at once, before any time has passed.
    onUi([&] { fire(keys, 6); });
    EXPECT_EQ(requests->values.size(), 1u);
    onUi([&] { elapse(keys, 300); });
    EXPECT_EQ(requests->values.size(), 1u);  // the first repetition waits 100 ms longer
    // 300 + 100 = 400 ms after the press the first repetition is due; from then on 300 ms are
    // enough for the next.
    onUi([&] { elapse(keys, 100); });
    EXPECT_EQ(requests->values.size(), 2u);
    onUi([&] { elapse(keys, 300); });
    EXPECT_EQ(requests->values.size(), 3u);
    // 8 is not in the list of bound functions above. It is heard by the binding of 6 because that
    // one is still counting down, and it ends the repetition, so another 1000 ms add no request.
    onUi([&] { fire(keys, 8); });
    onUi([&] { elapse(keys, 1000); });
    EXPECT_EQ(requests->values.size(), 3u);
    // 7 and its release key 9 follow without any time in between, so exactly one request is added.
    onUi([&] { fire(keys, 7); });
    onUi([&] { fire(keys, 9); });
    const std::vector<float> values = requests->values.values();
    // Fatal, because the lines below index up to the fourth value.
    ASSERT_EQ(values.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(values[i], 0.8f, 1e-5f);
    EXPECT_NEAR(values[3], 1.2f, 1e-5f);
    // Deleted on the UI thread, where the receiver was also created and subscribed.
    onUi([&] { delete requests; });
}

TEST_F(MainAppKeys, TheCategoryKeysOpenTheirCategoriesInTheScreensSewingControl) {
    using UICSew::CUICSewControl;
    ASSERT_TRUE(enter(0, 0));
    UICSew::CUICSewApp* sewing = app_->sewingApp();
    CUICSewControl* control = sewing->control();
    ASSERT_NE(control, nullptr);
    std::vector<int32_t> opened;
    // The order matches the expected categories one to one. 20 comes last, so the personal
    // category is the one left open for the overlay check further down.
    for (int32_t function : {23, 24, 25, 26, 27, 20}) {
        press(sewing->actionDelegator(), function);
        onUi([&] { opened.push_back(control->currentCategory()); });
    }
    EXPECT_EQ(opened, (std::vector<int32_t>{CUICSewControl::kPractical, CUICSewControl::kDecorative,
                                            CUICSewControl::kSewAlphabets, CUICSewControl::kButtonhole,
                                            CUICSewControl::kQuilt, CUICSewControl::kPersonal}));
    // 40 lays the utility stitches over the open category.
    press(sewing->actionDelegator(), 40);
    onUi([&] { EXPECT_EQ(control->storedPatternSelectionType(), CUICSewControl::kUtilityOverlayType); });
    // The overlay changes only the selection type; the category beneath it has to stay the one
    // opened by 20.
    EXPECT_EQ(control->currentCategory(), CUICSewControl::kPersonal);

    // The stitch regulator's category keys all lead to its own patterns.
    ASSERT_TRUE(enter(6, 6));
    UICSew::CUICSewApp* dqp = app_->dqpApp();
    opened.clear();
    for (int32_t function : {23, 24, 25, 26, 27}) {
        // Going back to the practical category before each key matters: once the first key has
        // opened the regulator's patterns, a later key that did nothing would otherwise still find
        // them open.
        onUi([&] { dqp->control()->openCategory(CUICSewControl::kPractical, CUICSewControl::ParameterPtr(), false); });
        press(dqp->actionDelegator(), function);
        onUi([&] { opened.push_back(dqp->control()->currentCategory()); });
    }
    EXPECT_EQ(opened, std::vector<int32_t>(5, CUICSewControl::kDQP));
    ASSERT_TRUE(enter(0, 0));
}

TEST_F(MainAppKeys, Function19SwitchesTheTutorialOnInBothSewingScreens) {
    struct Case {
        int32_t runMode;
        UICSew::CUICSewApp* app;
    };
    // Both screens are entered with sub mode 0, so here the run mode alone decides which one
    // opens: 0 for sewing, 6 for the stitch regulator.
    for (const Case& c : {Case{0, app_->sewingApp()}, Case{6, app_->dqpApp()}}) {
        ASSERT_TRUE(enter(c.runMode, 0));
        ASSERT_EQ(app_->getCurrentSubApp(), c.app);
        UIF::CUIFValueModel* tutorial = c.app->control()->tutorialIsActiveModel();
        float before = -1;
        float after = -1;
        onUi([&] { before = tutorial->value(); });
        press(c.app->actionDelegator(), 19);
        onUi([&] { after = tutorial->value(); });
        EXPECT_EQ(before, 0.0f) << c.runMode;
        EXPECT_EQ(after, 1.0f) << c.runMode;
    }
    ASSERT_TRUE(enter(0, 0));
}

// Records the advice each window request is for.
struct AdviceFactory : UICSew::IUICSewWinMuseGuide::IFactory {
    // The vector belongs to the test and is only pointed to, so this factory must be replaced
    // before the vector goes out of scope.
    explicit AdviceFactory(std::vector<UICSew::CUICSewMuseGuide*>* asked) : asked_(asked) {}
    void showWindow(UICSew::CUICSewMuseGuide* museGuide) override { asked_->push_back(museGuide); }
    std::vector<UICSew::CUICSewMuseGuide*>* asked_;
};

TEST_F(MainAppKeys, Function38AsksForTheSewingAdviceWindow) {
    ASSERT_TRUE(enter(0, 0));
    std::vector<UICSew::CUICSewMuseGuide*> asked;
    // In place of the window's factory, which the sewing screen registered as it initialised.
    onUi([&] {
        UICSew::IUICSewWinMuseGuide::deleteFactory();
        UICSew::IUICSewWinMuseGuide::setFactory(new AdviceFactory(&asked));
    });
    press(app_->sewingApp()->actionDelegator(), 38);
    // The screen's usual factory is put back before any check runs, so even a fatal failure below
    // does not leave the recording factory registered with a pointer to a vector that is gone.
    onUi([&] {
        UICSew::IUICSewWinMuseGuide::deleteFactory();
        UICSew::IUICSewWinMuseGuide::setFactory(new UICKelto2::CUICSewWinMuseGuide::CFactory());
    });
    ASSERT_NE(app_->sewingApp()->museGuide(), nullptr);
    // Comparing with a one-element list demands exactly one request, and that for the guide of
    // this screen.
    EXPECT_EQ(asked, std::vector<UICSew::CUICSewMuseGuide*>{app_->sewingApp()->museGuide()});
}

TEST_F(MainAppKeys, TheSewingScreenGivesItsControlThePublishedHistoryLimitWhenItInitialises) {
    ASSERT_TRUE(enter(0, 0));
    // The pointer is kept while the screen is left and entered again, so the test relies on the
    // control surviving that; only the capacity of its history may change.
    UICSew::CUICSewControl* control = app_->sewingApp()->control();
    ASSERT_TRUE(enter(1, 0));
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(0, control->historyModel()->capacity());  // nothing published yet
    onUi([&] {
        // Two different values show which one counts: the capacity becomes 1200, the temporary
        // value, and not 5000.
        auto* limit = new PARI::CParameter(345, new PARI::CVariant(5000));
        limit->setTempValue(new PARI::CVariant(1200));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(limit));
    });
    EXPECT_EQ(0, control->historyModel()->capacity());  // read when the screen initialises
    // Leaving for embroidery and coming back makes the sewing screen initialise again, which is
    // the moment the limit is taken over.
    ASSERT_TRUE(enter(1, 0));
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(1200, control->historyModel()->capacity());
}

TEST_F(MainAppKeys, TheSewingScreensWriteTheProductsLooksWhenTheyInitialise) {
    // Gathers the settings into one line of text, read on the UI thread, so a failure shows all of
    // them side by side.
    auto looks = [&] {
        using UICSew::CUICSewDisplaySettings;
        std::string text;
        onUi([&] {
            // A new list is made on each call because the scroll button option is judged by what a
            // freshly built list starts out with.
            UIF::CUIFList list(0, 0, 100, 40, 0, 0);
            char colours[64];
            std::snprintf(colours, sizeof colours, "stitch %06X, forbidden %06X",
                          UICSew::CUICSewStitchSnapshot::stitchColour(),
                          UICSew::CUICSewStitchSnapshot::forbiddenColour());
            const auto combination = CUICSewDisplaySettings::combinationThumbnailSize();
            const auto pattern = CUICSewDisplaySettings::patternThumbnailSize();
            // An empty optional means that no maximum is set and reads "none"; a set one is
            // printed with six decimals, so 1 appears as "1.000000".
            const std::optional<float> scaleX = UICI::CUIParamAdapter::scaleXMaximum();
            text = std::string("product ") + (CUICSewDisplaySettings::productSwitch() ? "on" : "off") +
                   ", combination " + std::to_string(combination.width) + "x" + std::to_string(combination.height) +
                   ", pattern " + std::to_string(pattern.width) + "x" + std::to_string(pattern.height) + ", " +
                   colours + ", spacing " + std::to_string(CUICSewDisplaySettings::iconPatternSpacing()) +
                   ", scroll buttons " + (list.hasOption(UIF::CUIFList::kOptionKeepScrollButtons) ? "kept" : "hidden") +
                   ", scale x max " + (scaleX ? std::to_string(*scaleX) : "none");
        });
        return text;
    };
    // The part both screens have in common. They differ only in the combination thumbnail, 550x30
    // for the stitch regulator and 270x30 for sewing.
    const std::string rest =
        ", pattern 80x60, stitch FAFAFA, forbidden FF0000, spacing 0, scroll buttons kept, scale x max 1.000000";
    ASSERT_TRUE(enter(6, 6));
    EXPECT_EQ(looks(), "product on, combination 550x30" + rest);
    // Back to the defaults between the two screens. Without this the sewing screen could pass on
    // values the stitch regulator had written before it.
    looks_.restore();
    EXPECT_EQ(looks(),
              "product off, combination 50x50, pattern 0x0, stitch 323232, forbidden B4B4B4, spacing 9, scroll buttons "
              "hidden, scale x max none");
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(looks(), "product on, combination 270x30" + rest);
}

TEST_F(MainAppKeys, TheScreensKeysAreOffWhileSetupRunsOverIt) {
    struct Case {
        int32_t runMode;
        UICI::IUISubApp* app;
        const CUIVFMActionDelegator* keys;
        int32_t function;
        const char* sent;
    };
    // The delegators are fetched before any of these screens is entered and used through several
    // mode changes, so each has to exist from the start and stay the same object.
    const Case cases[] = {
        {1, app_->embroideryApp(), app_->embroideryApp()->actionDelegator(), 21, "21: mode 0/0"},
        {0, app_->sewingApp(), app_->sewingApp()->actionDelegator(), 22, "22: mode 1/0"},
        {6, app_->dqpApp(), app_->dqpApp()->actionDelegator(), 18, "18: mode 3/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runMode);
        ASSERT_TRUE(enter(c.runMode, 0));
        ASSERT_EQ(app_->getCurrentSubApp(), c.app);
        // Without bindings the flag comparisons below would compare two empty vectors and hold
        // whatever the screen did.
        ASSERT_FALSE(c.keys->addedBindings().empty());
        EXPECT_EQ(enabledFlags(c.keys), std::vector<bool>(c.keys->addedBindings().size(), true));
        ASSERT_TRUE(enter(3, 1));
        // The bindings stay in place under setup and are only switched off, so the vector keeps
        // its length and coming back has nothing to bind again.
        EXPECT_EQ(enabledFlags(c.keys), std::vector<bool>(c.keys->addedBindings().size(), false));
        // The helper calls the binding directly, whether enabled or not, so this shows that a
        // disabled binding itself ignores its function.
        EXPECT_EQ(sentBy(c.keys, c.function), std::to_string(c.function) + ": nothing");
        ASSERT_TRUE(enter(c.runMode, 0));
        EXPECT_EQ(enabledFlags(c.keys), std::vector<bool>(c.keys->addedBindings().size(), true));
        EXPECT_EQ(sentBy(c.keys, c.function), c.sent);
    }
    ASSERT_TRUE(enter(0, 0));
}

// The test sub-application with a UI host whose window manager offers the test panel's window.
class TestSubAppKeys : public testsupport::UiBusFixture {
protected:
    // Supplies just enough of the manager interface to be instantiated and registered; the steps
    // that could fail report success and the others do nothing.
    struct Host : UUII::IUUIMGR {
        void doCreateSubSystem() override {}
        void doInitialize(SYMI::CConfirmationTokenPtr) override {}
        bool doReadConfiguration() override { return true; }
        bool doResolveRelations() override { return true; }
        void doTerminate() override {}
        uint32_t getDefaultPriority() const override { return 29; }
    };

    // Brings the sub-application up to initialised but does not start it; the refresh test calls
    // its start itself. The host has to be registered first, since whether one is there decides if
    // the panel and its key binding come about.
    void start(bool withHost) {
        if (withHost) UUII::IUUIMGR::registerInstance(&host_);
        hosted_ = withHost;
        onUi([this] {
            app_ = new UICKelto2::CUISubAppTest(nullptr);
            ASSERT_TRUE(app_->create());
        });
        ASSERT_TRUE(app_->resolveRelations());
        ASSERT_TRUE(app_->attachThread(ui_));
        testsupport::UiRootToken root;
        app_->initialize(root.take());
        threads_.drain();
        ASSERT_TRUE(root.done());
    }
    // Takes down in reverse order, draining after each step so that queued work still finds the
    // application. The host is withdrawn only after that, yet before the fixture's members are
    // destroyed, as the registered pointer refers to one of them.
    void TearDown() override {
        testsupport::UiRootToken root;
        app_->deinitialize(root.take());
        threads_.drain();
        app_->terminate();
        threads_.drain();
        if (hosted_) UUII::IUUIMGR::clearInstance();
        UiBusFixture::TearDown();
    }

    testsupport::UiKit kit_;
    Host host_;
    bool hosted_ = false;
    UICKelto2::CUISubAppTest* app_ = nullptr;
};

TEST_F(TestSubAppKeys, WithTheTestPanelsWindowFunction19RunsTheTestCommands) {
    start(true);
    EXPECT_TRUE(app_->hasTestWindow());
    ASSERT_EQ(boundFunctions(app_->actionDelegator()), std::vector<int32_t>{19});
    // Capturing has to begin before the function fires. The message about the missing file is the
    // sign that 19 reached the loading of the commands.
    testsupport::TraceCapture trace;
    onUi([&] { fire(app_->actionDelegator(), 19); });
    EXPECT_TRUE(trace.contains("Failed to load: TestCommands.xml"));  // none in this folder
}

TEST_F(TestSubAppKeys, WithoutAWindowForTheTestPanelFunction19StaysUnbound) {
    start(false);
    EXPECT_FALSE(app_->hasTestWindow());
    EXPECT_TRUE(app_->actionDelegator()->addedBindings().empty());
}

using TestPanelWindow = TestSubAppKeys;

TEST_F(TestPanelWindow, InitialisingPutsOnePanelCentredInTheApplicationWindow) {
    start(true);
    UICKelto2::Root* panel = UICKelto2::Root::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), &kit_.manager());
    // Centred in a window of 800 by 480: (800 - 320) / 2 = 240 from the left and (480 - 240) / 2 =
    // 120 from the top.
    EXPECT_EQ(panel->realRect(), peg::PegRectangle::sized(240, 120, 320, 240));
    // Initialised again: the panel there is kept, no second one.
    testsupport::UiRootToken again;
    app_->deinitialize(again.take());
    threads_.drain();
    testsupport::UiRootToken back;
    app_->initialize(back.take());
    threads_.drain();
    ASSERT_TRUE(back.done());
    EXPECT_EQ(UICKelto2::Root::instance(), panel);
    int32_t panels = 0;
    // The instance accessor can show only one panel, so the window's children are counted to rule
    // out a second one beside it.
    for (peg::PegThing* child = kit_.manager().firstChild(); child != nullptr; child = child->nextSibling())
        panels += dynamic_cast<UICKelto2::Root*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(panels, 1);
}

TEST_F(TestPanelWindow, WithoutAnApplicationWindowNoPanelIsMade) {
    start(false);
    EXPECT_EQ(UICKelto2::Root::instance(), nullptr);
    EXPECT_EQ(kit_.manager().firstChild(), nullptr);
}

// While started, the list takes the published values every 500 ms (50 ticks of 10 ms), and only
// while it is shown.
TEST_F(TestPanelWindow, TheStartedSubApplicationRenewsTheShownListEvery500Ms) {
    start(true);
    UICKelto2::Root* panel = UICKelto2::Root::instance();
    ASSERT_NE(panel, nullptr);
    int16_t index = 0;
    int32_t id = -1;
    // Looks for the first parameter of type long with a valid id. After the break, index and id
    // belong to the same parameter, and index also serves as its row in the panel's list; reaching
    // the count means that none was found.
    for (; index < PARI::CParamInfo::getCount(); ++index) {
        id = PARI::CParamInfo::getId(PARI::CParamInfo::getNameOfIndex(index));
        if (id >= 0 && PARI::CParamInfo::getType(static_cast<uint16_t>(id)) == PARI::CVariant::TYPE_LONG) break;
    }
    ASSERT_LT(index, PARI::CParamInfo::getCount());
    const std::string name = PARI::CParamInfo::getNameOfIndex(index);
    auto publish = [&](int32_t value) {
        onUi([&] {
            // The second value is 3 in every message, so only the first number of the row changes:
            // publishing 5 gives "5.00, 3.00" after the name.
            auto* parameter = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(3));
            parameter->setTempValue(new PARI::CVariant(value));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                MMU::CRcPtrConst<PARI::CParameter>(parameter));
        });
    };
    auto entry = [&] {
        return std::string(static_cast<peg::PegPrompt*>(panel->list()->entries()[static_cast<size_t>(index)])->text());
    };
    auto shown = [&](int32_t value) { return name + " --> " + std::to_string(value) + ".00, 3.00 [-1.0,-1.0]"; };
    auto page = [&](int32_t number) {
        onUi([&] {
            // Clicks 5 pixels inside the tab's upper left corner, so the page changes the way it
            // does for a user.
            const peg::PegRectangle tab = panel->notebook()->tabRect(number);
            kit_.click(tab.left + 5, tab.top + 5);
        });
    };

    // Sent well before the first refresh, so the row can show 5 later only if the published value
    // is kept until the list asks for it.
    publish(5);
    page(1);
    // 100 ticks are 1000 ms, two full periods, so a refresh that ran without the start would have
    // shown by now.
    threads_.advance(100);
    EXPECT_EQ(entry(), name);  // initialised, not started: no refresh
    onUi([&] { app_->start(); });
    // 49 ticks are 490 ms, one short of the period; the single tick after them completes the 500
    // ms. Together the two steps pin the refresh to the 50th tick.
    threads_.advance(49);
    EXPECT_EQ(entry(), name);
    threads_.advance(1);
    EXPECT_EQ(entry(), shown(5));
    publish(6);
    threads_.advance(49);
    EXPECT_EQ(entry(), shown(5));
    threads_.advance(1);
    EXPECT_EQ(entry(), shown(6));
    // Hidden behind another page: left as it was.
    page(0);
    publish(7);
    // Two whole periods pass while the list is hidden, so at least one refresh would have fallen
    // due; the row still has to show 6.
    threads_.advance(100);
    EXPECT_EQ(entry(), shown(6));
    page(1);
    // Any 50 ticks in a row include one refresh, wherever in the period the page was brought back.
    threads_.advance(50);
    EXPECT_EQ(entry(), shown(7));
}

}  // namespace uickelto2_tests
