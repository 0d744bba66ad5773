#pragma once
// "CCmdPARCheckParameter": succeeds when "ParamName" is announced with
// "ParamValue" (no value: with none), at once or within "TimeoutMs" (0 no
// waiting, below 0 no limit).
#include <cstdint>
#include <string>

#include "pari/cvariant.h"
#include "pari/parcmdsupport.h"
#include "pari/tparameterwaitcmd.h"

namespace PARI {

class CCmdPARCheckParameter : public TParameterWaitCmd<TParameterChangedReceiver> {
public:
    static constexpr const char* kClassName = "CCmdPARCheckParameter";
    static void registerCreator();

    CCmdPARCheckParameter() = default;

    const char* getClassName() override { return kClassName; }
    // Without id: the example.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;

    bool isFulfilled(const MMU::CRcPtrConst<CParameter>& published) override;

private:
    CVariantPtr value_;
};

}  // namespace PARI
