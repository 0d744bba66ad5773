#pragma once
// The operand through which the sewing side sets and watches one parameter of
// an element; exists only at run time.
#include <vector>

#include "usp/ioperand.h"

namespace USP {

class CControlLink : public IOperand {
public:
    explicit CControlLink(const MMU::CRcPtr<PARI::CParameter>& parameter);

    const char* getClassName() override { return "ControlOperation"; }
    // Never stored.
    void describeAttributes(SERI::ISerContext& context) override;
    void addControlLinkObserver(IControlLinkObserver* observer) override;
    int32_t getOperandType() override { return CONTROL_LINK; }
    MMU::CRcPtr<PARI::CParameter> getParameter() override { return parameter_; }
    // The parameter's TEMP value, counting lower layers.
    bool getValue(double& value) override;
    // Tells every observer the parameter's id.
    void notify() override;

private:
    MMU::CRcPtr<PARI::CParameter> parameter_;
    std::vector<IControlLinkObserver*> observers_;
};

}  // namespace USP
