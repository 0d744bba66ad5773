#pragma once
// "CCmdMACCheckSystemMode": succeeds when the current system mode is in the set, at once or within the time-out.
#include "maci/csystemmodecheckcmd.h"

namespace MACI {

class CCmdMACCheckSystemMode : public CSystemModeCheckCmd {
public:
    static constexpr const char* kClassName = "CCmdMACCheckSystemMode";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }

protected:
    bool isMet(int32_t runMode, int32_t subMode) const override { return isInSet(runMode, subMode); }
};

}  // namespace MACI
