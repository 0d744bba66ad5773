#pragma once
// "CCmdPARVariableToParameterChanged": announces "ParamName" with values made
// from session variables ("Variable", "VariableDefault", "VariableMin",
// "VariableMax"), without its owner.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"

namespace PARI {

class CCmdPARVariableToParameterChanged : public CMDI::ICmd,
                                          public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARVariableToParameterChanged";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    // A variant of the catalogue type from x; null (logged) for a type that is not numerical.
    CVariant* makeVariant(double x, uint32_t type);

private:
    std::string paramName_;
    std::string variable_;
    std::string variableDefault_;
    std::string variableMin_;
    std::string variableMax_;
    int32_t paramId_ = -1;
};

}  // namespace PARI
