#pragma once
// Whether one condition item counts as fulfilled, as a value model: 1 while its last published
// state is fulfilled or none was ever published, 0 while it is not. It tells its observers of
// each published state of its item, on the thread that made it.
#include <cstdint>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

class CUIModelConditionItem : public UIF::CUIFValueModel,
                              public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver {
public:
    // The item of that name ("AttachEmbroideryModule"); fatal for a name of no item, null and
    // "UNDEFINED" included.
    explicit CUIModelConditionItem(const char* name);

    float minimum() override { return 0; }
    float maximum() override { return 1; }
    float defaultValue() override { return 1; }
    float value() override;
    int32_t item() const { return item_; }

    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) override;

private:
    int32_t item_;
};

}  // namespace UICUtil
