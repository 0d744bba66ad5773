#pragma once
// The operand through which the sewing side sets and watches one parameter of
// an element. The writer changes the parameter and calls notify; every
// observer then learns the parameter's id. Exists only at run time.
#include <vector>

#include "usp/ioperand.h"

namespace USP {

class CControlLink : public IOperand {
public:
    CControlLink() = default;
    explicit CControlLink(const CParameterPtr& parameter);
    // Observers are not told.
    ~CControlLink() override;

    const char* getClassName() override { return "ControlOperation"; }
    // Never stored: a program error.
    void describeAttributes(SERI::ISerContext& context) override;
    // Registers once; registering again moves the observer to the end.
    void addControlLinkObserver(IControlLinkObserver* observer) override;
    bool canHaveChildOfType(int32_t) override { return false; }
    uint32_t getArity() override { return 0; }
    CParameterPtr getHeldParameter() override { return heldParameter_; }
    int32_t getOperandType() override { return CONTROL_LINK; }
    CParameterPtr getParameter() override { return parameter_; }
    // 0.0 first; then the parameter's TEMP value, counting lower layers.
    bool getValue(double& value) override;
    bool isComplete() override { return !parameter_.isNull(); }
    // On the same parameter object, without observers.
    COperandPtr makeDeepCopy() override;
    // Tells every observer, in registration order, the parameter's id.
    void notify() override;
    void removeAllControlLinkObservers() override { observers_.clear(); }
    void removeControlLinkObserver(IControlLinkObserver* observer) override;
    // Keeps a clone; a null parameter is a program error.
    bool setHeldParameter(const CParameterPtr& parameter) override;
    void setParameter(const CParameterPtr& parameter) override { parameter_ = parameter; }

private:
    CParameterPtr parameter_;
    CParameterPtr heldParameter_;
    std::vector<IControlLinkObserver*> observers_;
};

}  // namespace USP
