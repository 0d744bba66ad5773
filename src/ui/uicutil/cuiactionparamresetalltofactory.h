#pragma once
// Resets the parameters of an application scope (a mask: 4 embroidery, 8
// sewing, 16 thread tension) to their factory values; the sewing scopes 8 and
// 12 also reset the sewing controller's stitch settings over the bus.
#include <cstdint>

#include "pari/cmsgparresetparametertofactory.h"
#include "pari/iappscope.h"
#include "uicutil/cuiactionparamsettings.h"

namespace UICUtil {

class CUIActionParamResetAllToFactory
    : public CUIActionParamSettings,
      public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender,
      public PARI::IAppScope {
public:
    explicit CUIActionParamResetAllToFactory(int32_t scope) { scope_ = scope; }

    void performWithValue(float value) override;
    void setScope(int32_t scope) override { scope_ = scope; }
    int32_t scope() const { return scope_; }
};

}  // namespace UICUtil
