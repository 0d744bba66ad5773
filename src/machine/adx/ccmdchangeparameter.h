#pragma once
// "ChangeParameter": hands a parameter change, its value given as text, to the
// bus client, which sends it to the parameter's owner; answered at once.
#include <cstdint>
#include <string>

#include "adx/ccmdbase.h"

namespace ADX {

class CADXMsgBusClient;

class CCmdChangeParameter : public CCmdBase {
public:
    // The message code of a refused change (malformed or unknown id, no text form).
    static constexpr int32_t kRefused = 5;

    CCmdChangeParameter(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength,
                        CADXMsgBusClient& busClient);

    bool execute() override;
    const char* getName() const override { return "ChangeParameter"; }
    // The status answer: true only when the change was handed on.
    std::string& getResult(std::string& out) override;
    bool isAsync() override { return false; }

private:
    bool valid_ = false;
    int32_t parameterId_ = 0;
    std::string value_;
    bool executed_ = false;
    CADXMsgBusClient& busClient_;
};

}  // namespace ADX
