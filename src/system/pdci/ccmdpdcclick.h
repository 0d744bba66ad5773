#pragma once
// "CCmdPDCClick": a press and a release at ("PositionX", "PositionY") with
// "Button"; succeeds once every receiver has taken the release, without waiting
// for the click to be handled. A burst of clicks thus goes at the pace of the
// slowest receiver and never holds more than one click of the message pool.
#include <cstdint>

#include "cmdi/icmd.h"
#include "pdci/cmsgpdcpointingstatechanged.h"

namespace PDCI {

class CCmdPDCClick : public CMDI::ICmd, public CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPDCClick";
    // How often a waiting click looks whether its release has been taken, and how long it waits
    // at most (a receiver that takes nothing any more): then it succeeds all the same.
    static constexpr int32_t kLookMs = 10;
    static constexpr int32_t kMostWaitMs = 10000;
    static void registerCreator();

    ~CCmdPDCClick() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override { forgetRelease(); }

private:
    void succeedOnceTaken();
    void forgetRelease();

    int32_t button_ = 0;
    int32_t positionX_ = 1;
    int32_t positionY_ = 0;
    CMsgPDCPointingStateChanged* release_ = nullptr;  // one reference held while the click waits
    int32_t waitedMs_ = 0;
};

}  // namespace PDCI
