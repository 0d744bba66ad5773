#pragma once
// One of the stitch-regulator's direction parameters as a value and as a needle drawn from the
// centre of a panel in the measured direction (0 degrees to the right, 90 straight up).
#include <cstdint>

#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifbitmapprovider.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSrc {

class CUICSrcModelDQPDirection : public UICI::IUIThing, public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    enum : int32_t { kDirection = 247, kDirection2 = 680 };

    class CAngleDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CAngleDrawer(CUICSrcModelDQPDirection* model);  // fatal without a model
        peg::PegBitmap* pegBitmap() override { return nullptr; }
        void drawMissing(peg::PegThing* thing) override;

    private:
        CUICSrcModelDQPDirection* model_;
    };

    // Index 0 shows the first direction, any other the second; fatal without a cache.
    CUICSrcModelDQPDirection(UICI::CUIParameters* parameters, int32_t index);

    bool create() override;
    void terminate() override;

    UIF::IUIFBitmapProvider* bitmap() override { return drawer_; }
    float maximum() override;
    float minimum() override;
    float value() override;
    void modelChanged() override { notifyObservers(); }

private:
    int32_t index_;
    CAngleDrawer* drawer_ = nullptr;
    UICI::CUIParamAdapter* adapter_ = nullptr;
    UICI::CUIParameters* parameters_;
};

}  // namespace UICSrc
