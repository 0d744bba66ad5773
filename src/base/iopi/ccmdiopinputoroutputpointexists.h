#pragma once
// Succeeds when a point "Name" existed when the script was prepared.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class CCmdIOPInputOrOutputPointExists : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPInputOrOutputPointExists";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    bool found_ = false;
};

}  // namespace IOPI
