#pragma once
// Enabled and visible when the machine has the subsystem of the name, as the
// system manager answered at construction.
#include "uif/cuifpresentationmodel.h"

namespace UICUtil {

class CUIModelIsSubSystemRegistered : public UIF::CUIFPresentationModel {
public:
    explicit CUIModelIsSubSystemRegistered(const char* name);

    bool isEnabled() override { return registered_; }
    bool isVisible() override { return registered_; }

private:
    bool registered_;
};

}  // namespace UICUtil
