#pragma once
// "CCmdPARCompareParameter": succeeds when the value of "ParamName" stands in
// "Comparison" ("<", "<=", "==", ">", ">=", "!=") to "TargetValue", at once or
// within "TimeoutMs" (0 no waiting, below 0 no limit).
#include <cstdint>
#include <string>

#include "pari/cvariant.h"
#include "pari/parcmdsupport.h"
#include "pari/tparameterwaitcmd.h"

namespace PARI {

class CCmdPARCompareParameter : public TParameterWaitCmd<TParameterChangedReceiver> {
public:
    static constexpr const char* kClassName = "CCmdPARCompareParameter";
    static void registerCreator();

    CCmdPARCompareParameter() = default;

    const char* getClassName() override { return kClassName; }
    // Without id: the example.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;

    // An unknown comparison is logged and does not hold.
    bool isFulfilled(const MMU::CRcPtrConst<CParameter>& published) override;

private:
    std::string comparison_;
    float targetValue_ = 0;
};

}  // namespace PARI
