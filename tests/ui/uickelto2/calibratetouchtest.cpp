/*
 * Drives the touch calibration action through its three targets with a fake touch control, then
 * checks what it stores and sends. The test plays the hardware: it answers each shown point
 * through onCalibrationPointDone() and ends the run with onCalibrationDone(). The action works on
 * the UI thread, so each step is followed by a drain before the results are read. The last test
 * runs the same sequence through the whole application in run mode 5, where starting the
 * application begins the calibration.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

#include "msbi/cmsgenterinitialmode.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pdci/itouchcontrol.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "shellfixture.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuisubappsetup.h"

namespace uickelto2_tests {

using UICKelto2::CUIActionCalibrateTouch;

// Measures nothing: it records what the calibration asks of it.
struct FakeTouch : PDCI::ITouchControl {
    // Guards the appends to points. The tests read the list without it, so a read has to come
    // after a drain, when no point is still on its way.
    std::mutex mutex;
    std::vector<std::pair<int32_t, int32_t>> points;
    int starts = 0;
    int finishes = 0;
    void startCalibration(PDCI::ITouchCalibrationCB*) override { ++starts; }
    void setCalibrationPoint(int32_t x, int32_t y) override {
        std::lock_guard<std::mutex> lock(mutex);
        points.emplace_back(x, y);
    }
    void finishCalibration() override { ++finishes; }
};

// Listens for changes of parameter 273 and for requests to save the settings. Both users create
// and delete it on the UI thread.
struct Stored : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
    std::vector<bool> done;
    int saves = 0;
    Stored() { CMsgPARChangeParameterReceiver::subscribe(273); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        // Reads the temporary value, the one the change message carries, and keeps each in order,
        // so a repeated store would show as a second entry.
        done.push_back(m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asBool());
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++saves; }
};

class CalibrateTouch : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        onUi([this] {
            stored_ = new Stored();
            action_ = new CUIActionCalibrateTouch(nullptr);
            ASSERT_TRUE(action_->create());
            // Set by hand in place of a control found through resolveRelations(), which this
            // fixture does not call.
            action_->setTouchControl(&touch_);
        });
        ASSERT_TRUE(action_->attachThread(ui_));
        // Records message 13, whose count shows whether the return to the initial mode was asked
        // for.
        recorder_ = std::make_unique<testsupport::UiBusRecorder>(std::initializer_list<uint32_t>{13});
    }
    void TearDown() override {
        onUi([this] {
            action_->terminate();
            delete stored_;
        });
        // The recorder goes before the base fixture takes down the bus it listens on.
        recorder_.reset();
        UiBusFixture::TearDown();
    }
    using Point = std::pair<int32_t, int32_t>;
    // Answers the shown point and returns the points shown so far.
    std::vector<Point> answer(bool ok) {
        // Called from the test's thread; the drain lets the UI thread handle the answer and show
        // the next point before the list is copied.
        action_->onCalibrationPointDone(ok);
        threads_.drain();
        return touch_.points;
    }

    testsupport::UiKit kit_;
    FakeTouch touch_;
    Stored* stored_ = nullptr;
    CUIActionCalibrateTouch* action_ = nullptr;
    std::unique_ptr<testsupport::UiBusRecorder> recorder_;
};

TEST_F(CalibrateTouch, ThreeTargetsOnTheScreenAFailedPointShownAgainAndASuccessStoredForTheRunMode) {
    // Marks the coming run as one that stores its result and sends message 13. Without this
    // request a successful run does neither.
    onUi([this] { action_->requestReturnToInitialMode(); });
    action_->perform(nullptr);
    threads_.drain();
    EXPECT_EQ(touch_.starts, 1);
    EXPECT_EQ(action_->getState(), CUIActionCalibrateTouch::Point1);
    ASSERT_NE(action_->calibrateWindow(), nullptr);
    EXPECT_EQ(action_->calibrateWindow()->targetX(), 40);
    // The targets keep 40 pixels from the edges of the 800 by 480 screen: 799 - 40 = 759 and 479 -
    // 40 = 439. The middles are rounded down: 799 / 2 = 399 and 479 / 2 = 239.
    const Point p1{40, 40}, p2{759, 239}, p3{399, 439};
    EXPECT_EQ(touch_.points, std::vector<Point>{p1});
    EXPECT_EQ(answer(true), (std::vector<Point>{p1, p2}));
    // A failed answer shows the same target again instead of moving on, as often as it fails: p2
    // is listed three times before p3 appears.
    EXPECT_EQ(answer(false), (std::vector<Point>{p1, p2, p2}));
    EXPECT_EQ(answer(false), (std::vector<Point>{p1, p2, p2, p2}));
    EXPECT_EQ(answer(true), (std::vector<Point>{p1, p2, p2, p2, p3}));
    // The third accepted point finishes the measuring but not the run. The action waits for
    // onCalibrationDone(), and only that closes the window and stores the result.
    answer(true);
    EXPECT_EQ(touch_.finishes, 1);
    EXPECT_EQ(action_->getState(), CUIActionCalibrateTouch::WaitForConfirmation);
    action_->onCalibrationDone(true);
    threads_.drain();
    EXPECT_EQ(action_->getState(), CUIActionCalibrateTouch::Idle);
    EXPECT_EQ(action_->calibrateWindow(), nullptr);
    EXPECT_EQ(stored_->done, std::vector<bool>{true});
    EXPECT_EQ(stored_->saves, 1);
    EXPECT_EQ(recorder_->count(13), 1u);

    // From a button: nothing stored, nothing sent; the targets are worked out again.
    action_->perform(nullptr);
    threads_.drain();
    // The request made for the first run was used up by it, so this one leaves the save and
    // message counts at 1 while passing through the same targets.
    for (int i = 0; i < 3; ++i) answer(true);
    action_->onCalibrationDone(true);
    threads_.drain();
    EXPECT_EQ(touch_.points.back(), p3);
    EXPECT_EQ(stored_->saves, 1);
    EXPECT_EQ(recorder_->count(13), 1u);
}

TEST_F(CalibrateTouch, PerformingOutsideIdleOrWithoutATouchControlDoesNothing) {
    action_->perform(nullptr);
    // The first call has already left Idle or is queued ahead of this one, so the second starts
    // nothing: one start and one point after the drain.
    action_->perform(nullptr);
    threads_.drain();
    EXPECT_EQ(touch_.starts, 1);
    EXPECT_EQ(touch_.points.size(), 1u);
    // Brings the action back to Idle, so that the next perform() can be refused only for the
    // missing touch control.
    for (int i = 0; i < 3; ++i) answer(true);
    action_->onCalibrationDone(true);
    threads_.drain();
    onUi([this] { action_->setTouchControl(nullptr); });
    action_->perform(nullptr);
    threads_.drain();
    EXPECT_EQ(action_->getState(), CUIActionCalibrateTouch::Idle);
    EXPECT_EQ(touch_.starts, 1);
}

TEST_F(CalibrateTouch, WithoutAPointingDeviceManagerRelationsStillResolveQuietly) {
    // SetUp() gave the action a touch control, yet no start follows: resolving replaces it with
    // what the lookup finds, here none, and still answers true.
    onUi([this] { EXPECT_TRUE(action_->resolveRelations()); });
    action_->perform(nullptr);
    threads_.drain();
    EXPECT_EQ(touch_.starts, 0);
    EXPECT_EQ(action_->getState(), CUIActionCalibrateTouch::Idle);
}

}  // namespace uickelto2_tests

namespace uickelto2_tests {

using CalibrationRunMode = ShellFixture;

TEST_F(CalibrationRunMode, TheSetupScreenCalibratesInRunMode5AndReturnsToTheInitialModeWithTheResultStored) {
    FakeTouch touch;
    Stored* stored = nullptr;
    threads_.runOn(ui_, [&] {
        stored = new Stored();
        // The fake has to be in place before the mode is entered and the application started,
        // because the start alone begins the calibration; no button is pressed here.
        app_->setupApp()->calibrateAction()->setTouchControl(&touch);
    });
    testsupport::UiBusRecorder recorder{13};
    ASSERT_TRUE(enter(5, 0));
    EXPECT_EQ(app_->getCurrentSubApp(), app_->setupApp());
    app_->start();
    threads_.drain();
    EXPECT_EQ(touch.starts, 1);
    CUIActionCalibrateTouch* action = app_->setupApp()->calibrateAction();
    for (int i = 0; i < 3; ++i) {
        action->onCalibrationPointDone(true);
        threads_.drain();
    }
    action->onCalibrationDone(true);
    threads_.drain();
    EXPECT_EQ(stored->done, std::vector<bool>{true});
    EXPECT_EQ(stored->saves, 1);
    EXPECT_EQ(recorder.count(13), 1u);
    // The application belongs to the fixture and outlives this local fake, so the pointer to it is
    // cleared before the test returns.
    threads_.runOn(ui_, [&] {
        app_->setupApp()->calibrateAction()->setTouchControl(nullptr);
        delete stored;
    });
}

}  // namespace uickelto2_tests
