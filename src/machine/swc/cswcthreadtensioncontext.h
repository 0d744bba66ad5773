#pragma once
// The thread tension's view of the running sewing side: control inputs and
// control links of the pattern processor at its current position, the
// thread-tension, needle-position-x and feed-y axes of the axis server, the
// sewing configuration, and the sewing controller's requests that come back
// to the distributor. The coordinate distributor owns one.
#include <cstdint>
#include <string>

#include "swc/iswcthreadtensioncontext.h"

namespace SWC {

class ISewingController;

class CSwcThreadTensionContext : public ISwcThreadTensionContext {
public:
    // controller: not owned, never null.
    explicit CSwcThreadTensionContext(ISewingController* controller);

    MMU::CRcPtrConst<PARI::CParameter> getControlInput(int32_t id) override;
    void setControlLinkValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter, int32_t layer, bool force) override;

    void setAxisTension(float tension) override;
    void setAxisOffset(float offset) override;
    void setAxisEmphasis(float emphasis) override;
    void resetAxis() override;
    void moveAxis() override;
    float getAxisEmphasis() override;
    float getAxisShiftOffset() override;

    double getNeedleStrokeWidth() override;
    double getFeedReach() override;
    bool isPatternRotated(int32_t tolerance) override;

    double getConfigValue(const std::string& name) override;
    bool getConfigSwitch(const std::string& name) override;
    std::string getConfigText(const std::string& name) override;

    void forwardParameterChange(const MMU::CRcPtrConst<PARI::CParameter>& parameter) override;
    void updateThreadTensionStrategy(const MMU::CRcPtrConst<PARI::CParameter>& parameter) override;

private:
    ISewingController* itsSewingController;
};

}  // namespace SWC
