#pragma once
// "ParameterRequest": starts ("notify") or stops ("remove") the reports of one
// parameter's changes to the host.
#include <cstdint>
#include <string>

#include "adx/ccmdbase.h"

namespace ADX {

class CADXMsgBusClient;

class CCmdParameterRequest : public CCmdBase {
public:
    enum EAction { eNone = 0, eNotify = 1, eRemove = 2 };
    // Message codes of a refused request.
    static constexpr int32_t kNoAction = 1;
    static constexpr int32_t kBadId = 5;

    CCmdParameterRequest(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength,
                         CADXMsgBusClient& busClient);

    bool execute() override;
    const char* getName() const override { return "ParameterRequest"; }
    std::string& getResult(std::string& out) override;
    bool isAsync() override { return false; }

    EAction getAction() const { return action_; }
    int32_t getParameterId() const { return parameterId_; }

private:
    EAction action_ = eNone;
    bool valid_ = false;
    int32_t parameterId_ = 0;
    bool done_ = false;
    CADXMsgBusClient& busClient_;
};

}  // namespace ADX
