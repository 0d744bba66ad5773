#pragma once
// Makes set and step actions for screen builders. A step action moves one or two parameters,
// the first before the second; an id of -1 is no parameter.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICUtil {

class CUIActionAlterParameterFactory : public UICI::IUIThing {
public:
    // bool: the value above 0; long: truncated toward zero; every other type as float.
    class CActionChangeParameter : public UICI::IUIAction,
                                   public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        CActionChangeParameter(int32_t id, float value) : id_(id), value_(value) {}
        void performWithValue(float value) override;

    private:
        int32_t id_;
        float value_;
    };

    // Long parameters take the step truncated toward zero, others the float step.
    class CActionIncrementParameter : public UICI::IUIAction,
                                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        CActionIncrementParameter(int32_t firstId, float firstStep, int32_t secondId, float secondStep)
            : firstId_(firstId), secondId_(secondId), firstStep_(firstStep), secondStep_(secondStep) {}
        void performWithValue(float value) override;

    private:
        void step(int32_t id, float step);

        int32_t firstId_;
        int32_t secondId_;
        float firstStep_;
        float secondStep_;
    };

    // New actions with no reference taken.
    CActionChangeParameter* createChangeAction(int32_t id, float value);
    CActionIncrementParameter* createIncrementAction(int32_t firstId, float firstStep, int32_t secondId,
                                                     float secondStep);

    bool isStarted() const { return true; }
    // Deletes the factory; its actions live on while held.
    void terminate() override;
};

}  // namespace UICUtil
