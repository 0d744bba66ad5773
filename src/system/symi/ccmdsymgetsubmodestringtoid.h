#pragma once
// Script command: stores the number of the sub-mode named by "SubMode" (or -1)
// in the session variable named by "Id"; fails for an unknown name.
#include <string>

#include "cmdi/icmd.h"

namespace SYMI {

class CCmdSYMGetSubModeStringToId : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdSYMGetSubModeStringToId";
    // Enters the creator with the command factory.
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    const std::string& getSubMode() const { return subMode_; }
    const std::string& getIdVariable() const { return id_; }

private:
    std::string subMode_;
    std::string id_;
};

}  // namespace SYMI
