#pragma once
// "CCmdPARSendParamSet": loads the stored parameter group "Name" and announces
// every parameter of it, without its owner.
#include <string>

#include "cmdi/icmd.h"
#include "pari/cmsgparparameterchanged.h"

namespace PARI {

class CCmdPARSendParamSet : public CMDI::ICmd, public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARSendParamSet";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string name_;
};

}  // namespace PARI
