#pragma once
// The choice of what a factory reset covers: 0 sewing (scope 8), 1 embroidery
// (scope 4), 2 both (scope 12). It owns the reset action a button performs,
// optionally preceded by an extra action whose scope holder follows the choice.
#include <cstdint>

#include "pari/iappscope.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIActionContainer;
}

namespace UICUtil {

class CUIActionParamResetAllToFactory;

class CUIModelResetToFactory : public UICI::IUIThing, public UIF::CUIFValueModel {
public:
    // The extra action and its scope holder may be null.
    CUIModelResetToFactory(int32_t scope, UICI::IUIAction* extraAction, PARI::IAppScope* extraScope);
    ~CUIModelResetToFactory() override;

    float defaultValue() override { return -1.0f; }
    float maximum() override { return 2.0f; }
    float minimum() override { return 0.0f; }
    float value() override;
    // Notifies also when the scope stays.
    void setValue(float value) override;

    // Makes the reset action; holds the model until terminate.
    bool create() override;
    // May delete the model when it held the last reference.
    void terminate() override;

    // Valid from create to terminate.
    UICI::IUIAction* action() const { return action_; }
    int32_t scope() const { return scope_; }

private:
    int32_t scope_;
    UICI::CUIActionContainer* actionContainer_ = nullptr;
    UICI::IUIAction* extraAction_ = nullptr;
    PARI::IAppScope* extraScope_;
    UICI::IUIAction* action_ = nullptr;
    CUIActionParamResetAllToFactory* resetAction_ = nullptr;
};

}  // namespace UICUtil
