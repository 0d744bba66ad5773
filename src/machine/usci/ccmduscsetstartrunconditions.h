#pragma once
// "CCmdUSCSetStartRunConditions": names the start and the run condition set of
// the session's strategy.
#include <string>

#include "cmdi/icmd.h"

namespace USCI {

class CCmdUSCSetStartRunConditions : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUSCSetStartRunConditions";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string startCondition_;
    std::string runCondition_;
};

}  // namespace USCI
