#pragma once
// "CCmdPARCheckChangeParameter": waits for a change request of "ParamName"
// with "ParamValue" (no value: one without any), within "TimeoutMs" (0 or
// below: no limit).
#include <cstdint>
#include <string>

#include "pari/cvariant.h"
#include "pari/parcmdsupport.h"
#include "pari/tparameterwaitcmd.h"

namespace PARI {

class CCmdPARCheckChangeParameter : public TParameterWaitCmd<TChangeRequestReceiver> {
public:
    static constexpr const char* kClassName = "CCmdPARCheckChangeParameter";
    static void registerCreator();

    CCmdPARCheckChangeParameter() = default;

    const char* getClassName() override { return kClassName; }
    // Without id: the example.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    bool isFulfilled(const MMU::CRcPtrConst<CParameter>& requested) override;

private:
    CVariantPtr value_;
};

}  // namespace PARI
