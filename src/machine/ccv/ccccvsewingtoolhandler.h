#pragma once
// Works out from the width ranges of presser foot, stitch plate and needle
// where the needle may penetrate and where the needle bar may stand, publishes
// both and the needle-bar barrier, and publishes "AdequateSewingTool".
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "pari/cmsgparparameterchanged.h"

namespace CCV {

class CCCVSewingToolHandler : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                              public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr int32_t kAdequateSewingTool = CCVI::eAdequateSewingTool;

    // Subscribes to the four width parameters.
    CCCVSewingToolHandler();
    ~CCCVSewingToolHandler() override;

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void calculateSewingRanges();

    // The allowed needle-bar stretches for penetration boundaries P and needle boundaries N.
    static std::vector<double> needleBarRange(const std::vector<double>& penetration, const std::vector<double>& needle,
                                              bool punch);

private:
    using ParameterSender = PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender;
    using ItemSender = CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender;

    void publishRange(int32_t id, const std::vector<double>* range);
};

}  // namespace CCV
