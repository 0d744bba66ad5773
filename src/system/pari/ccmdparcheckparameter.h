#pragma once
// "CCmdPARCheckParameter": succeeds when "ParamName" is announced with
// "ParamValue" (no value: with none), at once or within "TimeoutMs" (0 no
// waiting, below 0 no limit).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/cvariant.h"
#include "pari/parcmdsupport.h"

namespace PARI {

class CCmdPARCheckParameter : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPARCheckParameter";
    static void registerCreator();
    using CParamReceiver = TParameterChangedReceiver<CCmdPARCheckParameter>;

    CCmdPARCheckParameter() = default;
    ~CCmdPARCheckParameter() override;

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name (an unknown one is logged).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // Without id: the example.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;

    bool isFulfilled(const MMU::CRcPtrConst<CParameter>& published) const;
    void onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter);

private:
    int32_t timeoutMs_ = 0;
    std::string paramName_;
    CVariantPtr value_;
    int32_t paramId_ = -1;
    CParamReceiver* receiver_ = nullptr;
};

}  // namespace PARI
