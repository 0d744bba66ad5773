#pragma once
// Active while the foot control is kicked back (its position below 0); observed between
// initialize and deinitialize.
#include <cstdint>

#include "pari/paramids.h"
#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSrc {

class CUICSrcModelFootControlKickBack : public UICI::IUIThing,
                                        public UIF::CUIFModelCB,
                                        public UIF::CUIFPresentationModel {
public:
    static constexpr int32_t kPosition = PARI::SRC_FOOT_CONTROL_POSITION;

    explicit CUICSrcModelFootControlKickBack(UICI::CUIParameters* parameters);  // fatal without a cache

    bool create() override;
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminate() override;
    void modelChanged() override { notifyObservers(); }

    bool isActive() override;

private:
    void detach();

    UICI::CUIParamAdapter* adapter_ = nullptr;
    UICI::CUIParameters* parameters_;
};

}  // namespace UICSrc
