#pragma once
// "CCmdPDCClick": a press and a release at ("PositionX", "PositionY") with
// "Button"; succeeds at once without waiting for the click to be handled.
#include <cstdint>

#include "cmdi/icmd.h"
#include "pdci/cmsgpdcpointingstatechanged.h"

namespace PDCI {

class CCmdPDCClick : public CMDI::ICmd, public CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPDCClick";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t button_ = 0;
    int32_t positionX_ = 1;
    int32_t positionY_ = 0;
};

}  // namespace PDCI
