#pragma once
// Reads the fitted presser foot's optical code through the length-measurement
// sensor while the foot is raised (four two-bit readings under the four levels
// of the two select outputs, one per timer tick), recognises the
// length-measuring foot by a change of the sensor and the stitch-regulator
// foot by its parameter, and publishes the optic id of the code through the
// table "Sensor2Id" as "TQX_PRESSER_FOOT_OPTIC_RECOGNIZED".
#include <cstdint>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "umsi/cmsgumsdrivestate.h"

namespace IOPI {
class IDigitalInput;
class IDigitalOutput;
}  // namespace IOPI

namespace PLAI {
class IPersistenceMGR;
}

namespace PFRKelto2 {

class CSensor2Id;

class CPresserFootIdDetection : public OMReactive,
                                public MSGI::CMsgTimer::CMsgTimerReceiver,
                                public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                public SERI::IComplexType,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    enum EState : int32_t {
        None = 0,
        DriveStopped,
        DriveRunning,
        StartLMS,
        Polling,
        IsLMS,
        Init,
        Get00,
        Get01,
        Get10,
        Get11,
        DQP,
    };

    CPresserFootIdDetection();
    ~CPresserFootIdDetection() override;

    const char* getClassName() override { return "PFRKelto2_CPresserFootIdDetection"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    bool resolveRelations();
    // Loads the stored object (and the loader its group); false without a persistence manager.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    void initialize(SYMI::CConfirmationTokenPtr token);

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    int32_t getFootCode() const { return footCode_; }
    int32_t getTimeoutMs() const { return timeoutMs_; }

private:
    uint32_t readInput() const;
    void setSelects(uint32_t cd, uint32_t led);
    bool haveSelects() const { return cdSignalSelect_ != nullptr && led2Select_ != nullptr; }
    void clearSelects();
    void readStep1();
    void readStep2();
    void readStep3();
    void readStep4();
    void enterIsLMS();
    void exitIsLMS();
    bool hasLmsSignalChanged();
    void publishOpticId();

    int32_t footCode_ = -1;
    int32_t lastLmsReading_ = -1;
    bool presserFootUp_ = true;
    int32_t codeInProgress_ = -1;
    int32_t timeoutMs_ = 100;
    uint16_t objectId_ = 1;
    std::vector<CSensor2Id*> sensor2Id_;
    IOPI::IDigitalInput* abSignal_ = nullptr;
    IOPI::IDigitalOutput* cdSignalSelect_ = nullptr;
    IOPI::IDigitalOutput* led2Select_ = nullptr;
    OMStatechartOf<CPresserFootIdDetection> chart_{this, "CPresserFootIdDetection"};
};

}  // namespace PFRKelto2
