#pragma once
// Actions that request a parameter change: a new value, or a step from the last announced value.
// The owner of the parameter applies the request and announces the result. Active from
// construction; as a thing of a container they act only between initialise and de-initialise.
#include <cstdint>

#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICUtil {

class CUIActionAlterParameter : public UICI::IUIAction, public UICI::IUIThing {
public:
    // The value given to performWithValue is used.
    explicit CUIActionAlterParameter(int32_t id);
    // The fixed value is used; the performed one is ignored.
    CUIActionAlterParameter(int32_t id, float value);

    // A parameter of the id whose default value is the value as the catalogue type of the id
    // (bool: above 0; long: truncated toward zero; float). Other types are fatal.
    MMU::CRcPtrConst<PARI::CParameter> createParameter(float value) const;

    bool create() override;
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    bool isStarted() const { return true; }
    void terminate() override;

    bool isActive() const { return active_; }
    int32_t parameterId() const { return id_; }

protected:
    float valueToUse(float performed) const { return valueFromExecute_ ? performed : value_; }

private:
    bool active_ = true;
    int32_t id_;
    float value_ = 0;
    bool valueFromExecute_;
};

// Sets the parameter to the value.
class CUIActionChangeParameter : public CUIActionAlterParameter,
                                 public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    using CUIActionAlterParameter::CUIActionAlterParameter;
    void performWithValue(float value) override;
};

// Adds the step to the parameter's last announced value (as a float), clamped into its range.
class CUIActionIncrementParameter : public CUIActionAlterParameter,
                                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    using CUIActionAlterParameter::CUIActionAlterParameter;
    void performWithValue(float value) override;
};

}  // namespace UICUtil
