#pragma once
// Publishes a tool clearance item for the embroidery layer modes it serves:
// fulfilled when the fitted presser foot, stitch plate and needle match their
// recommendations (or one of the alternatives); a violation needs the user's confirmation.
#include <cstdint>
#include <set>

#include "ccv/cconditionserver.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"

namespace CCV {

class CEmbroideryToolsServer : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                               public CConditionServer,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    enum ETool { PresserFoot, StitchPlate, Needle };

    CEmbroideryToolsServer(int32_t item, const std::set<int32_t>& layerModes);
    ~CEmbroideryToolsServer() override;

    bool containsLayerMode(int32_t layerMode) const { return layerModes_.count(layerMode) != 0; }
    static bool isToolMatching(ETool tool);
    static bool isAlternativeMatching(ETool tool);
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

private:
    int32_t item_;
    std::set<int32_t> layerModes_;
};

}  // namespace CCV
