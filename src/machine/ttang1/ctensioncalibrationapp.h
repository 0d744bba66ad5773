#pragma once
// Switches the tension regulation on in the sub-mode "CalibrateThreadTension"
// and off outside it, and feeds it the measured tension that arrives as change
// requests of TQX_THREAD_TENSION_MEASURED.
#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparchangeparameter.h"

namespace TTANG1 {

class CCalibrationPointCollection;
class CRegulation;

class CTensionCalibrationApp : public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    static constexpr int32_t kSubMode = 110;
    static constexpr int32_t kMeasured = 633;

    CTensionCalibrationApp(CRegulation* regulation, CCalibrationPointCollection* points);
    ~CTensionCalibrationApp() override;

    void start();
    void activate();
    void deactivate();
    void enterCalibration();
    void leaveCalibration();
    // The sub-mode last published.
    void onSubMode(int32_t subMode);

    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;

    bool isActive() const { return active_; }
    bool isEntered() const { return entered_; }

private:
    bool active_ = false;
    bool entered_ = false;
    CCalibrationPointCollection* points_;
    CRegulation* regulation_;
};

}  // namespace TTANG1
