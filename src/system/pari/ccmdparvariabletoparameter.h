#pragma once
// "CCmdPARVariableToParameter": asks the owner of "ParamName" to take the value
// of the session variable "Variable", converted to the parameter's type.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/cmsgparchangeparameter.h"

namespace PARI {

class CCmdPARVariableToParameter : public CMDI::ICmd, public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdPARVariableToParameter";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string paramName_;
    std::string variable_;
    int32_t paramId_ = -1;
};

}  // namespace PARI
