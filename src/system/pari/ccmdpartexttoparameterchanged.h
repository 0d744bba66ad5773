#pragma once
// "CCmdPARTextToParameterChanged": announces the string parameter "ParamName"
// with "Text", whose words that name session variables become their values
// ("%.4f "), without its owner.
#include <string>

#include "cmdi/icmd.h"
#include "pari/cmsgparparameterchanged.h"

namespace PARI {

class CCmdPARTextToParameterChanged : public CMDI::ICmd, public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARTextToParameterChanged";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    // "Text" with the session's variables filled in (unchanged without variables).
    std::string makeText();

private:
    std::string paramName_;
    std::string text_;
};

}  // namespace PARI
