#pragma once
// One technique of a fabric: its label, picture, help id and the parameter set it applies. The
// apply sequence (state 0 idle, 1 waiting for combination mode to be off, 2 waiting to send the
// settings) runs on the technique's own 600 ms timer and its sewing-control callback:
//   apply: combination mode on -> request it off, state 1, timer; else register, select pattern
//   timer in 1: register, select pattern; state 0
//   pattern loaded (while registered): state 2, timer
//   timer in 2: reset the stitch settings, 50 ms, send the settings but the pattern number,
//               unregister; state 0
// The timer stops whenever the state is 0 after a tick; starting it while it runs restarts it.
#include <cstdint>

#include "mmu/crcptrconst.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "seri/icomplextype.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmuseguidefabric.h"
#include "uif/cuifdefaultpresentationmodel.h"

namespace UICSew {

class CUICSewMuseGuide::CFabric::CTechnic : public SERI::IComplexType,
                                            public UIF::CUIFDefaultPresentationModel,
                                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                            public MSGI::CMsgTimer::CMsgTimerReceiver,
                                            public CUICSewControl::ISewControlCB {
public:
    enum EApplyState : int32_t { kIdle = 0, kWaitingForSingleMode = 1, kWaitingToSend = 2 };

    // Fatal for a null owner.
    explicit CTechnic(CUICSewMuseGuide* owner);
    // Leaves the sewing control's callbacks and releases the providers.
    ~CTechnic() override;

    // Stored class "CTechnic": "Label", "Image", "Help" and the parameter set "Parameters".
    const char* getClassName() override { return "CTechnic"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // The picture named by Image while the resources hold it (asked again until found).
    UIF::IUIFBitmapProvider* bitmap() override;
    // The label; none when the picture came first, empty without a label.
    UIF::IUIFTextProvider* textProvider() override;
    // Help, or none when empty.
    const char* helpId() override;

    // The set's parameter of the id, none when absent.
    MMU::CRcPtrConst<PARI::CParameter> parameter(uint16_t parameterId) const;
    PARI::CReadParamSet& parameters() { return parameters_; }
    const std::string& label() const { return label_; }

    void apply();
    void onTimer();
    // The sewing control loaded a combination while the technique was registered.
    void patternSelected(const PCC::NodePtr& entry) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    int32_t applyState() const { return applyState_; }

private:
    // Registers as callback and asks for the technique's pattern, when it has a number.
    void selectPattern();
    // Starts the periodic timer, restarting it when it runs.
    void startTimer();

    std::string help_;
    std::string image_;
    std::string label_;
    uint16_t id_ = 0;
    PARI::CReadParamSet parameters_;
    int32_t applyState_ = kIdle;
    CUICSewMuseGuide* owner_;
    UIF::CUIFLoadableBitmapProvider* bitmap_ = nullptr;
    UIF::CUIFSimpleTextProvider* text_ = nullptr;
};

}  // namespace UICSew
