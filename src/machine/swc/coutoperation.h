#pragma once
// An operation that follows the pattern processor's notifications about a
// control link (CL) or a state output (SO) and publishes the parameter. The
// default fetches and publishes it.
#include <cstdint>

#include "swc/cswcinoutoperation.h"

namespace SWC {

class COutOperation : public CSwcInOutOperation {
public:
    explicit COutOperation(ISewingController* controller);
    ~COutOperation() override;

    virtual void applyValue(ParameterPtr& parameter);
    virtual void onCLChangeRange(int32_t id);
    virtual void onCLChangeScope(int32_t id);
    virtual void onCLChangeValue(int32_t id);
    virtual void onCLEnterScope(int32_t id);
    virtual void onCLExitScope(int32_t id);
    virtual void onSOChangeRange(int32_t id);
    virtual void onSOChangeScope(int32_t id);
    virtual void onSOChangeValue(int32_t id);
    virtual void onSOEnterScope(int32_t id);
    virtual void onSOExitScope(int32_t id);
    virtual void onScopeLeft();

    const ParameterPtr& getCurrentParameter() const { return itsCurrentParameter; }

protected:
    // The current parameter becomes the control input (state output) of the
    // id; false, with an Info trace, when there is none.
    bool fetchControlLinkParameter(int32_t id);
    bool fetchStateOutputParameter(int32_t id);
    // Publishes a copy of the current parameter; a warning when it is empty.
    void publishCurrentParameter(int32_t id);
    void writeControlLinkValue(const ParameterPtr& parameter);
    void setCurrentParameter(const ParameterPtr& parameter) { itsCurrentParameter = parameter; }
    bool suppressDefaultHandling() { return false; }
    // Publishes a parameter that carries only the id.
    void publishEmpty(int32_t id);

    ParameterPtr itsCurrentParameter;
};

}  // namespace SWC
