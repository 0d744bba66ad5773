#pragma once
// The current sub-mode as a value model; active for any sub-mode other than
// 0 (default) and 1 (idle).
#include <cstdint>

#include "uici/iuithing.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

class CUIModelSYMSubMode : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    // Notifies only on a change.
    void setSubMode(int32_t subMode);
    int32_t subMode() const { return subMode_; }
    float value() override { return static_cast<float>(subMode_); }
    bool isActive() override { return subMode_ != 0 && subMode_ != 1; }

    bool create() override;
    void terminate() override;

private:
    int32_t subMode_ = 0;
};

}  // namespace UICUtil
