#pragma once
// The current run mode as a value model; the sub-applications set it when a
// run mode is entered.
#include <cstdint>

#include "uici/iuithing.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

class CUIModelSYMRunMode : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    // Notifies only on a change.
    void setRunMode(int32_t runMode);
    int32_t runMode() const { return runMode_; }
    float value() override { return static_cast<float>(runMode_); }

    bool create() override;
    void terminate() override;

private:
    int32_t runMode_ = 0;
};

}  // namespace UICUtil
