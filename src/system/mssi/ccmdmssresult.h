#pragma once
// "CCmdMSSResult": answers the last speed request the session heard with a
// result of "State" (stands in for the upper shaft control).
#include <cstdint>

#include "cmdi/icmd.h"

namespace MSSI {

class CCmdMSSResult : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMSSResult";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t state_ = 0;
};

}  // namespace MSSI
