#pragma once
// "CCmdMACCheckSubSystemRegistered": succeeds when a subsystem manager named
// "Name" is registered with the system manager.
#include <string>

#include "cmdi/icmd.h"

namespace MACI {

class CCmdMACCheckSubSystemRegistered : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACCheckSubSystemRegistered";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string name_;
};

}  // namespace MACI
