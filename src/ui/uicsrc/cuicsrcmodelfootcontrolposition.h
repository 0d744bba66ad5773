#pragma once
// The foot-control position for a bar graph, never below 0; observed between initialize and
// deinitialize.
#include <cstdint>

#include "pari/paramids.h"
#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSrc {

class CUICSrcModelFootControlPosition : public UICI::IUIThing, public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kPosition = PARI::SRC_FOOT_CONTROL_POSITION;

    explicit CUICSrcModelFootControlPosition(UICI::CUIParameters* parameters);  // fatal without a cache

    bool create() override;
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminate() override;
    void modelChanged() override { notifyObservers(); }

    float maximum() override;
    float minimum() override { return 0; }
    float value() override;
    UIF::IUIFTextProvider* textProvider() override;

private:
    void detach();

    UICI::CUIParamAdapter* adapter_ = nullptr;
    UICI::CUIParameters* parameters_;
};

}  // namespace UICSrc
