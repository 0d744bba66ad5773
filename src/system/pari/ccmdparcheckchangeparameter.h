#pragma once
// "CCmdPARCheckChangeParameter": waits for a change request of "ParamName"
// with "ParamValue" (no value: one without any), within "TimeoutMs" (0 or
// below: no limit).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/cvariant.h"
#include "pari/parcmdsupport.h"

namespace PARI {

class CCmdPARCheckChangeParameter : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPARCheckChangeParameter";
    static void registerCreator();
    using CParamReceiver = TChangeRequestReceiver<CCmdPARCheckChangeParameter>;

    CCmdPARCheckChangeParameter() = default;
    ~CCmdPARCheckChangeParameter() override;

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name (an unknown one is logged).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // Without id: the example.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;

    bool isFulfilled(const MMU::CRcPtrConst<CParameter>& requested) const;
    void onChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter);

private:
    int32_t timeoutMs_ = 0;
    std::string paramName_;
    CVariantPtr value_;
    int32_t paramId_ = -1;
    CParamReceiver* receiver_ = nullptr;
};

}  // namespace PARI
