// The sewing sub-application base with its actions and models: the actions reach the sewing
// control or the bus, the sub-application follows the modes it is shown for and stays busy
// while initialised or under setup, and the sewing models turn parameters into texts and flags.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "msbi/cmsgsewrewindtostart.h"
#include "msbi/cmsgsewsavestitchsettings.h"
#include "msgi/imsgchannel.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/frameworkharness.h"
#include "support/messagechannels.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/tracecapture.h"
#include "support/uikit.h"
#include "ui/uicsew/sewfixture.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uif/cuifwidget.h"
#include "uici/cuithingcontainer.h"
#include "uicsew/cuiactionsewaddpatterntopersonalprogram.h"
#include "uicsew/cuiactionsewclearstitchsettings.h"
#include "uicsew/cuiactionsewescape.h"
#include "uicsew/cuiactionsewmodedeletecombination.h"
#include "uicsew/cuiactionsewmodeloadnewcombination.h"
#include "uicsew/cuiactionsewmodeoverwritecombination.h"
#include "uicsew/cuiactionsewremoveallpatterns.h"
#include "uicsew/cuiactionsewremovepattern.h"
#include "uicsew/cuiactionsewremovepatternfrompersonalprogram.h"
#include "uicsew/cuiactionsewresetstitchsettings.h"
#include "uicsew/cuiactionsewrewindtostart.h"
#include "uicsew/cuiactionsewsavestitchsettings.h"
#include "uicsew/cuiactionsewshowmuseguide.h"
#include "uicsew/cuicsewapp.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewmodelhaslengthcontrolfeature.h"
#include "uicsew/cuicsewmodelismanualsegmentfeatureactive.h"
#include "uicsew/cuicsewmodelpresserfootwarning.h"
#include "uicsew/cuicsewmodelstitchlength.h"
#include "uicsew/cuicsewmodelstitchwidth.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uicsew/cuicsewwin.h"
#include "uicsew/cuistitcheditor.h"
#include "uicsew/iuicsewwinmuseguide.h"
#include "uicutil/cuimodelsymrunmode.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uicutil/cuimodelvalue.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuiftextprovider.h"
#include "ussi/cmsgussset.h"

namespace uicsew_tests {

namespace {

// The control's requests as they arrive.
class RecordingControl : public UICSew::CUICSewControl {
public:
    void escape() override { calls.push_back("escape"); }
    void removePattern() override { calls.push_back("removePattern"); }
    void removeAllPatterns() override { calls.push_back("removeAllPatterns"); }
    void modeLoadNewCombination() override { calls.push_back("modeLoadNewCombination"); }
    void modeOverwriteCombination() override { calls.push_back("modeOverwriteCombination"); }
    void modeDeleteCombination() override { calls.push_back("modeDeleteCombination"); }
    void addPatternToPersonalProgram() override { calls.push_back("addPatternToPersonalProgram"); }
    void removePatternFromPersonalProgram() override { calls.push_back("removePatternFromPersonalProgram"); }
    bool allPatternsSelected() const override { return allSelected; }

    bool allSelected = false;
    std::vector<std::string> calls;
};

struct Notifications : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

class MuseGuideFactory : public UICSew::IUICSewWinMuseGuide::IFactory {
public:
    explicit MuseGuideFactory(int& shown) : shown_(shown) {}
    void showWindow(UICSew::CUICSewMuseGuide*) override { ++shown_; }

private:
    int& shown_;
};

class SewApp : public UICSew::CUICSewApp {
public:
    explicit SewApp(UICSew::CUICSewControl* control) : CUICSewApp(nullptr, "SewApp") { setControl(control); }
    bool create() override { return CUICSewApp::create() && container().create(); }
    using CUICSewApp::onDeinitialize;
    using CUICSewApp::onInitialize;
};

class StickWindow : public UICSew::CUICSewWin {
public:
    explicit StickWindow(UICSew::CUICSewApp* app) : CUICSewWin(app) {}
    void close() override {}
};

class SewAppTest : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        UICSew::CUICSewDisplaySettings::reset();
        MSBI::IMsgBusMGR::registerInstance(&busManager_);
        ui_ = threads_.thread("WinThread", 21);
        onUi([this] { control_ = std::make_unique<RecordingControl>(); });
    }
    void TearDown() override {
        if (app_ != nullptr) onUi([this] { app_->terminate(); });
        onUi([this] { control_.reset(); });
        MSBI::IMsgBusMGR::clearInstance();
        UICSew::CUICSewDisplaySettings::reset();
    }
    // Runs on the UI thread, where the sewing objects live.
    SewApp& app() {
        if (app_ == nullptr) {
            onUi([this] {
                app_ = new SewApp(control_.get());
                EXPECT_TRUE(app_->create());
                EXPECT_TRUE(app_->attachThread(ui_));
            });
        }
        return *app_;
    }
    void perform(UICI::IUIAction* action) {
        onUi([action] { action->perform(nullptr); });
    }

    testsupport::NullSystemMGR system_;
    sewtest::RecordingBusMGR busManager_;
    std::unique_ptr<RecordingControl> control_;
    SewApp* app_ = nullptr;
};

TEST_F(SewAppTest, EachControlActionAsksTheControlForItsOwnStep) {
    SewApp& a = app();
    const std::vector<std::pair<UICI::IUIAction*, std::string>> cases{
        {a.addPatternToPersonalProgramAction(), "addPatternToPersonalProgram"},
        {a.removePatternFromPersonalProgramAction(), "removePatternFromPersonalProgram"},
        {a.overwriteCombinationAction(), "modeOverwriteCombination"},
        {a.loadNewCombinationAction(), "modeLoadNewCombination"},
        {a.deleteCombinationAction(), "modeDeleteCombination"},
        {a.escapeAction(), "escape"},
        {a.removePatternAction(), "removePattern"},
        {a.removeAllPatternsAction(), "removeAllPatterns"},
    };
    for (const auto& [action, call] : cases) {
        ASSERT_NE(nullptr, action) << call;
        control_->calls.clear();
        perform(action);
        EXPECT_EQ(std::vector<std::string>{call}, control_->calls);
    }
    EXPECT_TRUE(busManager_.bus.sent.empty());
}

TEST_F(SewAppTest, StitchSettingActionsPostTheirMessages) {
    SewApp& a = app();
    perform(a.clearStitchSettingsAction());
    control_->allSelected = true;
    perform(a.clearStitchSettingsAction());
    perform(a.resetStitchSettingsAction());
    EXPECT_EQ((std::vector<std::string>{"2,1", "2,0", "1,1"}),
              busManager_.bus.texts(MSBI::CMsgSewResetStitchSettings::TYPE));
    perform(a.saveStitchSettingsAction());
    perform(a.rewindToStartAction());
    EXPECT_EQ(1u, busManager_.bus.texts(MSBI::CMsgSewSaveStitchSettings::TYPE).size());
    EXPECT_EQ(1u, busManager_.bus.texts(MSBI::CMsgSewRewindToStart::TYPE).size());

    // Without the bus every action reports itself not ready, once each.
    busManager_.withBus = false;
    testsupport::TraceCapture trace;
    onUi([&] {
        EXPECT_FALSE(a.escapeAction()->isStarted());
        EXPECT_FALSE(a.rewindToStartAction()->isStarted());
        EXPECT_FALSE(a.clearStitchSettingsAction()->isStarted());
    });
    EXPECT_EQ(1, trace.count("CUIActionSewControl: no MSBI::IMsgBusMGR available!"));
    EXPECT_EQ(1, trace.count("CUIActionSewRewindToStart: no MSBI::IMsgBusMGR available!"));
    EXPECT_EQ(1, trace.count("CUIActionSewClearStitchSettings: no MSBI::IMsgBusMGR available!"));

    // Performed anyway, without a bus or without a bus manager, they post nothing.
    const size_t sent = busManager_.bus.sent.size();
    for (bool manager : {true, false}) {
        if (!manager) MSBI::IMsgBusMGR::clearInstance();
        for (UICI::IUIAction* action :
             std::initializer_list<UICI::IUIAction*>{a.clearStitchSettingsAction(), a.resetStitchSettingsAction(),
                                                     a.saveStitchSettingsAction(), a.rewindToStartAction()})
            perform(action);
    }
    EXPECT_EQ(sent, busManager_.bus.sent.size());
}

TEST_F(SewAppTest, TheAdviceOpensOnlyWhileTheUpperShaftSecurityIsOff) {
    int shown = 0;
    UICSew::IUICSewWinMuseGuide::setFactory(new MuseGuideFactory(shown));
    SewApp& a = app();
    OMThread* uss = threads_.thread("USS");
    USSI::CMsgUSSSet::CMsgUSSSetSender sender;
    threads_.runOn(uss, [&] { sender.send(true); });
    perform(a.showMuseGuideAction());
    EXPECT_EQ(0, shown);
    threads_.runOn(uss, [&] { sender.send(false); });
    perform(a.showMuseGuideAction());
    EXPECT_EQ(1, shown);
    UICSew::IUICSewWinMuseGuide::deleteFactory();
}

TEST_F(SewAppTest, TheAppIsBusyUntilItsWindowIsShownAndWhileSetupRuns) {
    SewApp& a = app();
    UICUtil::CUIModelValue* busy = a.appValueModel();
    EXPECT_EQ(0, busy->value());
    EXPECT_EQ(1, busy->maximum());
    onUi([&] { a.onInitialize(UICI::CUIConfirmationTokenRef()); });
    EXPECT_EQ(1, busy->value());

    Notifications runMode;
    Notifications subMode;
    onUi([&] {
        a.runModeModel()->addObserver(&runMode);
        a.subModeModel()->addObserver(&subMode);
        a.showMainWindow(0, 91);
    });
    EXPECT_EQ(0, busy->value());
    EXPECT_EQ(91, a.subModeModel()->value());
    onUi([&] { a.showMainWindow(0, 91); });
    EXPECT_EQ(0, runMode.count);  // run mode 0 was shown already
    EXPECT_EQ(1, subMode.count);

    onUi([&] { a.enterSetup(); });
    EXPECT_EQ(1, busy->value());
    onUi([&] { a.exitSetup(); });
    EXPECT_EQ(0, busy->value());
    onUi([&] { a.onDeinitialize(UICI::CUIConfirmationTokenRef()); });
    EXPECT_EQ(1, busy->value());
    onUi([&] {
        a.runModeModel()->removeObserver(&runMode);
        a.subModeModel()->removeObserver(&subMode);
    });
    EXPECT_STREQ("UISubAppSewing", a.getName());
}

TEST_F(SewAppTest, AtAChangeOfModeTheAreasToDrawWaitUntilTheWindowIsShown) {
    // The first initialising (the start) flushes as it goes; a later one (a change of mode) keeps
    // the areas invalidated meanwhile until the main window shows, or the app is left again.
    SewApp& a = app();
    const peg::PegRectangle area = peg::PegRectangle::sized(10, 10, 40, 30);
    const auto flushLeavesPending = [&] {
        bool pending = false;
        onUi([&] {
            UIF::CUIFWidget::invalidateArea(area);
            UIF::CUIFWidget::flushInvalidArea();
            pending = UIF::CUIFWidget::hasPendingArea();
        });
        return pending;
    };
    const auto flushed = [&] {
        onUi([] { UIF::CUIFWidget::flushInvalidArea(); });
        return !UIF::CUIFWidget::hasPendingArea();
    };
    onUi([&] { a.onInitialize(UICI::CUIConfirmationTokenRef()); });
    EXPECT_FALSE(flushLeavesPending());
    onUi([&] { a.showMainWindow(0, 91); });
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "left");
        onUi([&] {
            a.onDeinitialize(UICI::CUIConfirmationTokenRef());
            a.onInitialize(UICI::CUIConfirmationTokenRef());
        });
        EXPECT_TRUE(flushLeavesPending());
        EXPECT_TRUE(flushLeavesPending());
        onUi([&] {
            if (shown)
                a.showMainWindow(0, 91);
            else
                a.onDeinitialize(UICI::CUIConfirmationTokenRef());
        });
        EXPECT_TRUE(flushed());
    }
}

// The window's stitch editor is made once for the sub-application and released with the window.
TEST_F(SewAppTest, TheWindowMakesOneStitchEditorForTheSubApplication) {
    SewApp& a = app();
    onUi([&] {
        StickWindow window(&a);
        UICSew::CUIStitchEditor* editor = window.stitchEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(window.stitchEditor(), editor);
        EXPECT_EQ(editor->refCount(), 1);
    });
}

TEST_F(SewAppTest, TheCombinationThumbnailIsSizedFromTheScreenOncePerRun) {
    testsupport::UiKit kit(800, 480);
    SewApp& a = app();
    onUi([&] { a.onInitialize(UICI::CUIConfirmationTokenRef()); });
    const auto size = UICSew::CUICSewDisplaySettings::combinationThumbnailSize();
    EXPECT_EQ(600, size.width);
    EXPECT_EQ(53, size.height);
    UICSew::CUICSewDisplaySettings::setCombinationThumbnailSize(120, 40);
    onUi([&] { a.onInitialize(UICI::CUIConfirmationTokenRef()); });
    EXPECT_EQ(120, UICSew::CUICSewDisplaySettings::combinationThumbnailSize().width);
}

// ---------------------------------------------------------------------------------------------
// The sewing models over a parameter cache.

using ParameterConstPtr = MMU::CRcPtrConst<PARI::CParameter>;

// The models live on a UI thread, where their cache receives the parameters.
class SewModels : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("WinThread", 21);
    }
};

void publish(UICI::CUIParameters& cache, int32_t id, PARI::CVariant* value, PARI::CVariant* min = nullptr,
             PARI::CVariant* max = nullptr) {
    cache.onParameterChanged(ParameterConstPtr(new PARI::CParameter(static_cast<uint16_t>(id), value, min, max)));
}

TEST_F(SewModels, StitchLengthRoundsToTheNearestTwentiethOfAMillimetre) {
    onUi([&] {
        struct Case {
            float scale;
            float measure;
            const char* text;
        };
        for (const Case c : {Case{1.0f, 1.0f, "5.00"}, Case{0.5f, 5.0f, "2.50"}, Case{0.4375f, 5.0f, "2.20"},
                             Case{0.40625f, 5.0f, "2.05"}}) {
            UICI::CUIParameters cache;
            auto* model = new UICSew::CUICSewModelStitchLength(&cache);
            model->create();
            publish(cache, UICSew::CUICSewModelStitchLength::kScaleMeasureY, new PARI::CVariant(1.0f),
                    new PARI::CVariant(0.0f), new PARI::CVariant(c.measure));
            publish(cache, UICSew::CUICSewModelStitchLength::kScaleY, new PARI::CVariant(c.scale));
            EXPECT_STREQ(c.text, model->textProvider()->text()) << c.scale << " x " << c.measure;
            EXPECT_EQ(model, UICSew::CUICSewModelStitchLength::instance());
            model->terminate();
        }
    });
}

TEST_F(SewModels, StitchWidthIsLimitedByThePresserFoot) {
    onUi([&] {
        struct Case {
            float machineLow, machineHigh;
            double footWidth;
            float scale;
            float value;
            const char* text;
        };
        for (const Case c :
             {Case{-4.5f, 4.5f, 7.0, 1.0f, 9.0f, "9.0"}, Case{-4.5f, 4.5f, 3.0, 1.0f, 5.5f, "5.5"},
              Case{-5.0f, 5.0f, 11.0, 0.375f, 3.75f, "3.8"}, Case{-5.0f, 5.0f, 11.0, 0.34375f, 3.4375f, "3.4"},
              Case{0.0f, 1.0f, 11.0, 1.0f, 5.5f, "5.5"}}) {
            SCOPED_TRACE(c.text);
            UICI::CUIParameters cache;
            auto* model = new UICSew::CUICSewModelStitchWidth(&cache);
            model->create();
            publish(cache, UICSew::CUICSewModelStitchWidth::kMachineRangeX, new PARI::CVariant(0.0f),
                    new PARI::CVariant(c.machineLow), new PARI::CVariant(c.machineHigh));
            publish(cache, UICSew::CUICSewModelStitchWidth::kPresserFootWidthRange,
                    new PARI::CVariant(std::vector<double>{0.0, c.footWidth}));
            publish(cache, UICSew::CUICSewModelStitchWidth::kScaleX, new PARI::CVariant(c.scale));
            EXPECT_FLOAT_EQ(c.value, model->value());
            EXPECT_STREQ(c.text, model->textProvider()->text());
            model->terminate();
        }
    });
}

TEST_F(SewModels, ThePresserFootWarningPutsTheUpperFeedFirst) {
    onUi([&] {
        using M = UICSew::CUICSewModelPresserFootWarning;
        struct Case {
            bool upperFeedOn;
            bool upperFeedFoot;
            bool recognized;
            int32_t warnings;
            int32_t level;
        };
        for (const Case c :
             {Case{true, false, true, 0, 2}, Case{true, true, false, 2, 1}, Case{false, false, false, 0, 0},
              Case{false, false, false, 2, 1}, Case{false, false, true, 2, 0}}) {
            UICI::CUIParameters cache;
            auto* model = new M(&cache);
            model->create();
            publish(cache, M::kUpperFeedIsActivated, new PARI::CVariant(c.upperFeedOn));
            publish(cache, M::kFootUpperFeed, new PARI::CVariant(c.upperFeedFoot));
            publish(cache, M::kFootRecognized, new PARI::CVariant(c.recognized));
            publish(cache, M::kFootWarningLevel, new PARI::CVariant(c.warnings));
            EXPECT_EQ(c.level, model->level());
            EXPECT_EQ(c.level == 2, model->isSelected());
            EXPECT_EQ(c.level == 1, model->isActive());
            model->terminate();
        }
    });
}

TEST_F(SewModels, TheManualSegmentIndicatorIsDismissedUntilTheNextAnnouncement) {
    onUi([&] {
        using M = UICSew::CUICSewModelIsManualSegmentFeatureActive;
        UICI::CUIParameters cache;
        auto* model = new M(&cache);
        model->create();
        publish(cache, M::kManualIsActive, new PARI::CVariant(true));
        EXPECT_EQ(1, model->value());
        publish(cache, M::kTaperingIsActive, new PARI::CVariant(true));
        EXPECT_EQ(2, model->value());
        model->setValue(0);
        EXPECT_EQ(0, model->value());
        publish(cache, M::kTaperingIsActive, new PARI::CVariant(true));  // the same again
        EXPECT_EQ(2, model->value());

        auto* feature = new UICSew::CUICSewModelHasLengthControlFeature(&cache);
        feature->create();
        EXPECT_EQ(0, feature->value());
        publish(cache, UICSew::CUICSewModelHasLengthControlFeature::kLengthControlMode, new PARI::CVariant(int32_t{2}));
        EXPECT_EQ(1, feature->value());
        feature->terminate();
        model->terminate();
        testsupport::resetMessageChannels();
    });
}

}  // namespace

}  // namespace uicsew_tests
