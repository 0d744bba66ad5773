#pragma once
// Fails at once, without a text of its own.
#include "cmdi/icmd.h"

namespace CMDI {

class CCmdFail : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdFail";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
};

}  // namespace CMDI
