#pragma once
// "CCmdPARChangeParameterRequestToVariable": copies the value of every change
// request of "ParamName" into the session variable "Variable", until
// cancelled; succeeds at once.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/parcmdsupport.h"

namespace PARI {

class CCmdPARChangeParameterRequestToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPARChangeParameterRequestToVariable";
    static void registerCreator();
    using CParamReceiver = TChangeRequestReceiver<CCmdPARChangeParameterRequestToVariable>;

    CCmdPARChangeParameterRequestToVariable() = default;
    ~CCmdPARChangeParameterRequestToVariable() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    // Deletes the receiver, which ends the updates.
    void onCancel() override;

    void onChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter);

private:
    std::string paramName_;
    std::string variable_;
    int32_t paramId_ = -1;
    CParamReceiver* receiver_ = nullptr;
};

}  // namespace PARI
