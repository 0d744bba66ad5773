#pragma once
// The knob's action map: each operation makes a new action (count 0) that,
// performed, pushes an entry onto the encoder's stack or pops its top one.
#include <cstdint>

#include "uici/iuiaction.h"

namespace UIF {
class CUIFValueModel;
}

namespace UICI {

class CUIParamAdapter;

class IMIEMapAction {
public:
    virtual ~IMIEMapAction() = default;

    virtual IUIAction* createPopAction(int32_t encoderCode) = 0;
    // Turns perform the action with the turn in rotations times the factor.
    virtual IUIAction* createPushAction(int32_t encoderCode, IUIAction* action, float factor) = 0;
    // Swallows the turns.
    virtual IUIAction* createPushNULLAction(int32_t encoderCode) = 0;
    // Turns change the parameter or the value: sweep degrees cover the whole
    // range, values rounded to the step; negative values reverse the direction.
    virtual IUIAction* createPushParamAction(int32_t encoderCode, CUIParamAdapter* adapter, float sweep,
                                             float step) = 0;
    virtual IUIAction* createPushValueAction(int32_t encoderCode, UIF::CUIFValueModel* model, float sweep,
                                             float step) = 0;
};

}  // namespace UICI
