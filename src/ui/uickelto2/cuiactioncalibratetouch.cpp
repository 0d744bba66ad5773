/*
 * Runs the touch calibration as a statechart: idle, three points in turn, a wait for the touch
 * control's verdict, then idle again. performWithValue() and the control's callbacks just post
 * events, and the chart's transitions do the work. startCalibration() computes the points and
 * opens the window, showPoint() puts up one target, and finishCalibration() takes back the knob
 * actions and the window. The object holds a reference to itself from create() to terminate(), and
 * its end goes through the chart as well.
 */
#include "uickelto2/cuiactioncalibratetouch.h"

#include "fatal/assertionfailed.h"
#include "msbi/cmsgenterinitialmode.h"
#include "pdci/ipointingdevicecontrolmgr.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegmessagewindow.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegscreen.h"
#include "uici/cuiparameters.h"
#include "uici/imiemapaction.h"
#include "uici/iuiwinadapter.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uickelto2/uikelto2bus.h"
#include "uickelto2/uickelto2events.h"
#include "uickelto2/uickelto2trace.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uuii/iuuimgr.h"

namespace UICKelto2 {

namespace {
constexpr const char* kSource = "uickelto2/cuiactioncalibratetouch";
constexpr uint16_t kFailureBoxStyle = 48;

const uint8_t kTarget[] = {
#include "calibrationtarget.inc"
};

// The compiled-in target, decoded on first use; white is transparent.
peg::PegBitmap* targetBitmap() {
    static auto* provider = [] {
        auto* target = new UIF::CUIFStreamedBitmapProvider();
        // This reference is never given back, so the provider stays for the rest of the process.
        target->retain();
        target->setStream(kTarget, sizeof(kTarget));
        target->setTransparentColor(255, 255, 255);
        return target;
    }();
    return provider->pegBitmap();
}

// Performs a knob map action once.
void performOnce(UICI::IUIAction* action) {
    if (action == nullptr) return;
    // The reference keeps the action alive while it performs; the release then lets it go unless
    // something else holds it.
    action->retain();
    action->performWithValue(0.0f);
    action->release();
}
}  // namespace

CUIActionCalibrateTouch::CCalibrateWindow::CCalibrateWindow(const peg::PegRectangle& rect) : PegWindow(rect, 1) {
    addStatus(kWindowStatus);
}

void CUIActionCalibrateTouch::CCalibrateWindow::draw() {
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    screen->beginDraw(this);
    drawFrame(true);
    peg::PegColourSet black;
    black.foreground = 0;
    black.fillFlags = 0;
    // For a target at (40, 40) the arms run from 10 to 70, the box from 34 to 46, and the picture
    // starts at (48, 48). The arms' 30 pixels fit inside kMargin, so no cross is cut off at the
    // screen's edge.
    screen->line(this, targetX_ - 30, targetY_, targetX_ + 30, targetY_, black, 1);
    screen->line(this, targetX_, targetY_ - 30, targetX_, targetY_ + 30, black, 1);
    screen->rectangle(this, peg::PegRectangle::of(targetX_ - 6, targetY_ - 6, targetX_ + 6, targetY_ + 6), black, 1);
    if (peg::PegBitmap* target = targetBitmap())
        screen->bitmap(this, peg::PegPoint{static_cast<int16_t>(targetX_ + 8), static_cast<int16_t>(targetY_ + 8)},
                       target);
    screen->endDraw();
}

void CUIActionCalibrateTouch::CCalibrateWindow::setTarget(int32_t x, int32_t y) {
    targetX_ = x;
    targetY_ = y;
    // The whole window is invalidated, not just the new target's surroundings, because the
    // previous cross has to go too.
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->invalidate(realRect());
    draw();
}

CUIActionCalibrateTouch::CUIActionCalibrateTouch(OMThread* thread) : OMReactive(nullptr) {
    setThread(thread);
    using C = CUIActionCalibrateTouch;
    auto initialized = chart_.orState("initialized");
    auto idle = chart_.leaf("idle", initialized).tag(Idle);
    // The history remembers which point was being shown, for the repeat after a failed
    // measurement.
    auto calibrate = chart_.orState("calibrate", initialized).history();
    auto point1 = chart_.leaf("point1", calibrate).tag(Point1).entry([](C& o) { o.showPoint(0); });
    auto point2 = chart_.leaf("point2", calibrate).tag(Point2).entry([](C& o) { o.showPoint(1); });
    auto point3 = chart_.leaf("point3", calibrate).tag(Point3).entry([](C& o) { o.showPoint(2); });
    auto waiting = chart_.leaf("waitForConfirmation", initialized).tag(WaitForConfirmation);

    // Placed on the outermost state, so the end is accepted while idle, during the points and
    // while waiting.
    chart_.on<evUICTerminate>(initialized).action([](C& o) { o.setShouldTerminate(); });
    // Only idle reacts to the start, so a second request during a calibration changes nothing. The
    // action has to run before the entry of point1, which shows coordinates that
    // startCalibration() computes.
    chart_.on<evUICPerformAction>(idle)
        .guard([](C& o) { return o.touchControl_ != nullptr; })
        .action(&C::startCalibration)
        .to(point1);
    // Goes back into the point that failed; its entry shows the same target and hands it to the
    // touch control again.
    chart_.on<evUICCalibratePointFailed>(calibrate).toHistory(calibrate);
    chart_.on<evUICCalibratePointDone>(point1).action(&C::pointSound).to(point2);
    chart_.on<evUICCalibratePointDone>(point2).action(&C::pointSound).to(point3);
    chart_.on<evUICCalibratePointDone>(point3)
        .action([](C& o) {
            o.pointSound();
            // This is the touch control's own method: it ends the measuring, and the verdict
            // arrives later through onCalibrationDone().
            if (o.touchControl_ != nullptr) o.touchControl_->finishCalibration();
        })
        .to(waiting);
    chart_.on<evUICCalibrateFailed>(waiting).action([](C& o) { o.finishCalibration(false); }).to(idle);
    chart_.on<evUICCalibrateDone>(waiting).action([](C& o) { o.finishCalibration(true); }).to(idle);
    setRootState(chart_.getRoot());
}

CUIActionCalibrateTouch::~CUIActionCalibrateTouch() {
    // The chart is a member and is destroyed before the OMReactive base, which must not keep a
    // pointer to its root.
    setRootState(nullptr);
    // Still set if the object goes while a calibration is running.
    if (window_ != nullptr) peg::PegThing::destroy(window_);
}

void CUIActionCalibrateTouch::performWithValue(float) { post(new evUICPerformAction()); }

void CUIActionCalibrateTouch::destroyIfUnreferenced() { post(new evUICTerminate()); }

void CUIActionCalibrateTouch::onCalibrationDone(bool success) {
    if (success)
        post(new evUICCalibrateDone());
    else
        post(new evUICCalibrateFailed());
}

void CUIActionCalibrateTouch::onCalibrationPointDone(bool success) {
    if (success)
        post(new evUICCalibratePointDone());
    else
        post(new evUICCalibratePointFailed());
}

bool CUIActionCalibrateTouch::create() {
    // The object's own reference, given back in terminate().
    retain();
    return true;
}

bool CUIActionCalibrateTouch::resolveRelations() {
    PDCI::IPointingDeviceControlMGR* manager = PDCI::IPointingDeviceControlMGR::instance();
    // A null control does not fail the start-up: the guard in the chart then keeps the action
    // idle.
    touchControl_ = manager != nullptr ? manager->getTouchControl() : nullptr;
    // No touch control is the design of this build: an Info record, not a warning.
    if (touchControl_ == nullptr || UUII::getUuiThreadOwner() == nullptr)
        trace(TCSI::TL_INFO, "CUIActionCalibrateTouch: no TouchControl available!");
    return true;
}

void CUIActionCalibrateTouch::terminate() {
    // The framework's end of the object once its statechart has ended; else the own reference goes.
    if (shouldTerminate()) {
        OMReactive::terminate();
        return;
    }
    // If this was the last reference, destroyIfUnreferenced() posts the event that sets the
    // terminate flag, and a later call takes the branch above.
    release();
}

bool CUIActionCalibrateTouch::attachThread(OMThread* thread) {
    setThread(thread);
    return startBehavior();
}

void CUIActionCalibrateTouch::startCalibration() {
    UICI::IMIEMapAction* knobs = UICI::IUIWinAdapter::encoderActionMap();
    if (parameters_ != nullptr && knobs != nullptr) {
        performOnce(knobs->createPushParamAction(1, parameters_->adapter(kContrast), kKnobSweep, 0.0f));
        performOnce(knobs->createPushParamAction(2, parameters_->adapter(kBrightness), kKnobSweep, 0.0f));
        // Remembered so that finishCalibration() pops exactly what was pushed, even if the
        // parameters change meanwhile.
        knobsPushed_ = true;
    }
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    peg::PegRectangle rect = manager != nullptr ? manager->realRect() : peg::PegRectangle::of(0, 0, 799, 479);
    // Near the top left corner, the middle of the right edge and the middle of the bottom edge.
    // With the fallback rectangle of 0, 0, 799, 479 these are (40, 40), (759, 239) and (399, 439).
    pointX_[0] = rect.left + kMargin;
    pointY_[0] = rect.top + kMargin;
    pointX_[1] = rect.right - kMargin;
    pointY_[1] = (rect.top + rect.bottom) / 2;
    pointX_[2] = (rect.left + rect.right) / 2;
    pointY_[2] = rect.bottom - kMargin;
    touchControl_->startCalibration(this);
    // Without a manager there is no window, and the calibration goes on without showing targets.
    if (manager != nullptr) {
        window_ = new CCalibrateWindow(rect);
        manager->add(window_);
    }
}

void CUIActionCalibrateTouch::showPoint(int32_t index) {
    if (touchControl_ == nullptr) return;
    // The target is drawn before the control learns the point, so the user sees it by the time
    // touches are measured.
    if (window_ != nullptr) window_->setTarget(pointX_[index], pointY_[index]);
    touchControl_->setCalibrationPoint(pointX_[index], pointY_[index]);
}

void CUIActionCalibrateTouch::pointSound() { UICUtil::CUIAudioOutputDevice::playFeedback(0); }

void CUIActionCalibrateTouch::finishCalibration(bool success) {
    if (knobsPushed_) {
        knobsPushed_ = false;
        if (UICI::IMIEMapAction* knobs = UICI::IUIWinAdapter::encoderActionMap()) {
            performOnce(knobs->createPopAction(1));
            performOnce(knobs->createPopAction(2));
        }
    }
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    // The window goes before the failure box is opened, as it covers the full screen.
    if (window_ != nullptr) {
        peg::PegThing::destroy(window_);
        window_ = nullptr;
        peg::queueRedraw(manager);
    }
    if (!success && manager != nullptr) {
        auto* box = new peg::PegMessageWindow("Touch Calibration", "Calibration failed!", kFailureBoxStyle);
        manager->runModal(box);
    }
    // An ordinary calibration ends here; the rest is for one that was asked to return to the
    // initial mode. The request counts once and is cleared.
    if (!returnToInitialMode_) return;
    returnToInitialMode_ = false;
    if (success) {
        // The parameter is changed before the save is requested, so that the saved settings can
        // include it.
        sendBool(kCalibrationDone, true);
        CMsgPARSaveParameterSettingsSender::send();
    }
    // Sent after a failure too, which leaves the parameter and the stored settings alone.
    sendBusMsg(new MSBI::CMsgEnterInitialMode());
}

}  // namespace UICKelto2
