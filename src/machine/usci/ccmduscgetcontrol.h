#pragma once
// "CCmdUSCGetControl": with "ControlType" 0 or greater creates the strategy of
// that mode for the session's thread; below 0 destroys the session's strategy.
#include <cstdint>

#include "cmdi/icmd.h"

namespace USCI {

class CCmdUSCGetControl : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUSCGetControl";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t controlType_ = 1;
};

}  // namespace USCI
