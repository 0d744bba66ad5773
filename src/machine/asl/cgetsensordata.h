#pragma once
// The regulation of regulated sewing: reads the foot's motion telegrams one by
// one and turns the fabric's movement into main-shaft commands. In continuous
// mode the shaft's speed follows the averaged fabric speed; in shot mode the
// shaft stands needle up and makes one stitch each time the fabric has moved
// one stitch length. Its settings are the stored complex type
// "ASL_CGetSensorData", read in place inside the regulator's configuration.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "asl/cdqpcommand.h"
#include "asl/ipositionnotificationcb.h"
#include "asli/cmsgaslfabricmovedtoofast.h"
#include "asli/cmsgaslsetstitchlength.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "umsi/cmsgumsmovetowindow.h"

namespace ASL {

class CAslConfigurations;
class CDqpVersions;

class CGetSensorData : public CDqpCommand,
                       public IPositionNotificationCB,
                       public SERI::IComplexType,
                       public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                       public ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthReceiver,
                       public ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastSender,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    enum : int32_t { SEW_SPEED_LIMIT = 307, DQP_IDLE_SPEED = 641 };
    static constexpr int kRingSize = 20;
    static constexpr uint32_t kShotModeMinSpeed = 100;
    static constexpr int32_t kTooFastRepeat = 10;
    static constexpr const char* kStopWindow = "USC_NeedleStopTop";
    static constexpr const char* kOneShotWindow = "ASL_OneShot";

    CGetSensorData(CDQPReader* reader, CDQPWriter* writer);

    void setConfiguration(CAslConfigurations* configuration) { configuration_ = configuration; }
    void setVersions(CDqpVersions* versions) { versions_ = versions; }

    const char* getClassName() override { return "ASL_CGetSensorData"; }
    // Filter lengths outside 1..20 are clamped as they are read.
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Prepares a run: history, counters and limits afresh.
    void init();
    void run() { running_ = true; }
    void stop() {
        running_ = false;
        executing_ = false;
    }
    void setSwitchOffEnabled(bool enabled) { switchOffEnabled_ = enabled; }
    void setShotModeEnabled(bool enabled);
    // Micrometres; clamped to the configured limits.
    void setStitchLength(uint32_t stitchLength);

    // Reads one telegram; nothing is written.
    void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) override;
    void onStreamRead() override {
        if (!isAbandoned()) evaluate();
    }
    void evaluate() override;
    // Called on the main drive's thread by the synchronous window notification.
    void onPositionReached(uint16_t id) override { lastWindow_.store(id, std::memory_order_relaxed); }

    // True when the telegram completed or started something.
    bool processXYData(int32_t dx, int32_t dy);
    void doRunMainDrive(float speed);

    void onMsgASLSetStitchLength(const ASLI::CMsgASLSetStitchLength& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

    // The last speed sent, shared by every object of the class.
    static uint32_t getLastSpeed() { return lastSpeed_; }

    // Settings, as stored.
    struct Settings {
        float boostStartOffsetBaseMode1 = 15.0f;
        float boostStartOffsetBaseMode2 = 15.0f;
        float boostStartOffsetDyn = 1.0f;
        float boostOffsetReduction = 0.0f;
        uint16_t filterDefaultLenMode1 = 0;
        uint16_t filterDefaultLenMode2 = 0;
        uint16_t boostStartStopDetect = 0;
        float baseResolution = 0.0f;
        float machineDelayTimeQuad = 0.0f;
        uint32_t speedSwitchToShotMode = 0;
        uint32_t speedSwitchToContMode = 0;
        uint32_t shotModeCutInTime = 0;
        float ssuSwitchOffSpeed = 0.0f;
        uint32_t maxSpeedMainDrive = 0;
        uint32_t minSpeedMainDrive = 0;
        int32_t movedTooFastBeeper = 0;
        uint32_t speedChangeHysteresis = 0;
        uint32_t sewingTimeout = 0;
        bool decelerationBreakOn = false;
        float telegrammValid = 1.75f;
    };
    Settings& settings() { return settings_; }
    // After changing the settings directly: the current upper speed from them.
    void applySettings();

    std::optional<uint32_t> getStitchLength() const { return stitchLength_; }
    uint32_t getUpperSpeed() const { return upperSpeed_; }
    float getPathCap() const { return pathCap_; }
    float getBoost() const { return boost_; }
    float getMeanSpeed() const { return meanSpeed_; }
    uint16_t getFilterLength() const { return filterLength_; }
    bool isShotModeActive() const { return shotModeActive_; }
    bool isShotModeEnabled() const { return shotModeEnabled_; }
    bool isRunning() const { return running_; }
    bool isExecuting() const { return executing_; }
    uint16_t getLastWindow() const { return lastWindow_.load(std::memory_order_relaxed); }

private:
    float filter(int32_t dx, int32_t dy);
    void sendSpeed(const char* window, uint32_t rotations, uint32_t speed);

    static inline uint32_t lastSpeed_ = 0;

    Settings settings_;
    uint16_t id_ = 0;
    std::optional<uint32_t> stitchLength_;
    CAslConfigurations* configuration_ = nullptr;
    CDqpVersions* versions_ = nullptr;
    uint32_t upperSpeed_ = 0;
    int32_t tooFastCounter_ = 0;
    bool shotModeEnabled_ = false;
    bool shotModeActive_ = false;
    bool running_ = false;
    bool executing_ = false;
    bool switchOffEnabled_ = false;
    std::atomic<uint16_t> lastWindow_{0};
    bool window2Handled_ = false;
    bool stopped_ = false;  // the last speed sent was 0
    bool lastResult_ = false;
    float ring_[kRingSize] = {};
    uint16_t ringIndex_ = 0;
    uint16_t filterLength_ = 16;
    uint16_t zeroCount_ = 0;
    float boost_ = 0.0f;
    float boostBase_ = 0.0f;
    float dynamicBoost_ = 0.0f;
    float pathCap_ = 0.0f;
    float accumulatedX_ = 0.0f;
    float accumulatedY_ = 0.0f;
    float accumulatedSquare_ = 0.0f;
    float kx_ = 0.0f;
    float ky_ = 0.0f;
    float squaredStitchLength_ = 0.0f;
    float continuousThreshold_ = 0.0f;
    float shotThreshold_ = 0.0f;
    float meanSpeed_ = 0.0f;
    uint8_t telegram_[3] = {};
};

}  // namespace ASL
