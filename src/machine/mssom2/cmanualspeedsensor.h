#pragma once
// "MSS_ManualSpeedSensor": turns the foot control, the start/stop button, the
// kickback key and the speed slider into speed requests (CMsgMSSSet) to the
// upper shaft control strategy of the current mode, and follows its answers
// (CMsgMSSResult), which also switch the sensor on (4, 7) and off (5).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "kici/cmsgkickeystatechanged.h"
#include "msgi/cmsgtimer.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"

namespace PARI {
class CParamSetPacker;
}

namespace MSSOM2 {

class CManualSpeedSensor : public OMReactive,
                           public MSSI::CMsgMSSSet::CMsgMSSSetSender,
                           public MSSI::CMsgMSSResult::CMsgMSSResultReceiver,
                           public SERI::IComplexType,
                           public MSGI::CMsgTimer::CMsgTimerReceiver,
                           public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender {
public:
    static constexpr const char* kClassName = "MSS_ManualSpeedSensor";

    class CFootControlConnectObserver;
    class CFootControlSensorObserver;
    class CStartStopSensorObserver;
    class CVFMObserver;
    class CChangeNeedleStopPosition;

    // Range codes of the pedal reports.
    enum ERange : int32_t { Undefined = -1, Inactive = 0, Kickback = 2, Forward = 3, NotReported = 4 };
    // The virtual functions the sensor follows.
    enum EFunction : int32_t { KickbackPressed = 30, KickbackReleased = 31, ButtonPressed = 32, ButtonReleased = 33 };
    static constexpr uint32_t kKickbackWaitMs = 150;

    // Bound to the thread (the manager's); must be built on it.
    explicit CManualSpeedSensor(OMThread* thread);
    ~CManualSpeedSensor() override;

    // Creates the observers, each on the sensor's thread.
    void resolveRelations();
    // Loads the calibration group, the pedal observer's and its own
    // configuration, and hands the settings on; true when all three loaded.
    bool readConfiguration();
    // Initialises the pollers with the token and starts the behaviours.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // Stops the pollers for good; the token is released when they have stopped.
    void deinitialize(SYMI::CConfirmationTokenPtr token);
    bool startBehavior() override;

    // Entry points of the observers, on the sensor's thread.
    void onFootControlConnection(bool connected);
    void onFootControlRange(uint32_t value, int32_t range);
    void onSliderValue(uint32_t value);
    void onVirtualFunction(int32_t code);

    void onMsgMSSResult(const MSSI::CMsgMSSResult& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    // speed = slider x pedal x 100 / (pedal max x slider max - pedal min x slider min); 0 for a zero divisor.
    static uint32_t computeSpeed(uint32_t slider, uint32_t footControl, uint32_t pedalMin, uint32_t pedalMax,
                                 uint32_t sliderMin, uint32_t sliderMax);
    // Whether a result with this id answers the last request (signed 32-bit difference).
    static bool isAnswerTo(int32_t resultId, int32_t requestSerial);

    const char* getStateName() const { return chart_.getCurrentStateName("none"); }
    bool isIn(const char* state) const;
    uint32_t getSpeed() const { return speed_; }
    uint32_t getFootControlValue() const { return footControlValue_; }
    bool isButtonStartAllowed() const { return buttonStartAllowed_; }
    uint32_t getButtonHoldMs() const;
    int32_t getRequestSerial() const { return requestSerial_; }
    CFootControlSensorObserver* getPedalObserver() const { return pedal_.get(); }
    CFootControlConnectObserver* getConnectObserver() const { return connect_.get(); }
    CChangeNeedleStopPosition* getNeedleStopToggle() const { return toggle_.get(); }

    // Settings (also read from the configuration).
    void setKickBackKeyCode(uint32_t code) { kickBackKeyCode_ = code; }

private:
    void buildChart();
    void activateObservers();
    void deactivateObservers();
    uint32_t pedalMin() const;
    uint32_t pedalMax() const;
    uint32_t recomputeSpeed();
    void request(int32_t state, uint32_t value);
    void sendStop();
    void sendStart(int32_t source);
    void sendChange();
    void sendKickback(bool begin);
    void sendAbort();
    void sendKickbackKey(bool pressed);
    void showFootControlBox();
    void closeFootControlBox();
    void startTimer(uint32_t ms);

    // Configuration.
    std::string ioPointFCConnect_;
    std::string ioPointFootControl_;
    uint32_t waitButtonStartMs_ = 2000;
    uint32_t waitButtonStartEmbMs_ = 200;
    uint32_t waitInactiveMs_ = 500;
    uint32_t pollingRateMs_ = 200;
    uint32_t waitToggleStopMs_ = 2000;
    uint32_t kickBackKeyCode_ = 0;

    // Working fields.
    uint32_t footControlValue_ = 0;
    int32_t requestSerial_ = 0;
    int32_t footControlRange_ = 0;
    uint32_t speed_ = 0;
    uint32_t sliderValue_ = 0;
    int32_t lastResult_ = 0;
    // The message box "Footcontrol connected", while it is shown.
    int32_t footControlBox_ = 0;
    bool inactiveSeen_ = false;
    bool buttonStartAllowed_ = false;

    std::unique_ptr<PARI::CParamSetPacker> calibration_;
    std::unique_ptr<CFootControlConnectObserver> connect_;
    std::unique_ptr<CFootControlSensorObserver> pedal_;
    std::unique_ptr<CVFMObserver> button_;
    std::unique_ptr<CStartStopSensorObserver> slider_;
    std::unique_ptr<CVFMObserver> kickbackKey_;
    std::unique_ptr<CChangeNeedleStopPosition> toggle_;
    OMStatechartOf<CManualSpeedSensor> chart_{this, "CManualSpeedSensor"};
};

}  // namespace MSSOM2
