#pragma once
// "CCmdPARCheckParameterToVariable": keeps the session variable "Variable" at
// 1.0 while "ParamName" is announced with "ParamValue" (no value: with none),
// else 0.0, until cancelled; succeeds at once.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/cvariant.h"
#include "pari/parcmdsupport.h"

namespace PARI {

class CCmdPARCheckParameterToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPARCheckParameterToVariable";
    static void registerCreator();
    using CParamReceiver = TParameterChangedReceiver<CCmdPARCheckParameterToVariable>;

    CCmdPARCheckParameterToVariable() = default;
    ~CCmdPARCheckParameterToVariable() override;

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name (an unknown one is logged).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // Without id: the example.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    // Ends the updates.
    void onCancel() override;

    void onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) { updateVariable(parameter); }
    void updateVariable(const MMU::CRcPtrConst<CParameter>& parameter);

private:
    std::string paramName_;
    CVariantPtr value_;
    std::string variable_;
    int32_t paramId_ = -1;
    CParamReceiver* receiver_ = nullptr;
};

}  // namespace PARI
