#include "uicutil/cuimodelissubsystemregistered.h"

#include "symi/isystemmgr.h"

namespace UICUtil {

CUIModelIsSubSystemRegistered::CUIModelIsSubSystemRegistered(const char* name)
    : registered_(SYMI::ISystemMGR::instance()->isSubSystemRegistered(name ? name : "")) {}

}  // namespace UICUtil
