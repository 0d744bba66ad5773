#pragma once
// "CCmdMACCheckNotSystemMode": succeeds when the current system mode is outside the set, at once or within the
// time-out.
#include "maci/csystemmodecheckcmd.h"

namespace MACI {

class CCmdMACCheckNotSystemMode : public CSystemModeCheckCmd {
public:
    static constexpr const char* kClassName = "CCmdMACCheckNotSystemMode";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }

protected:
    bool isMet(int32_t runMode, int32_t subMode) const override { return !isInSet(runMode, subMode); }
};

}  // namespace MACI
