#pragma once
// "CCmdEMMDesignLoaded": succeeds when a machine-side design with stitches is published.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace EMMCmd {

class CCmdEMMDesignLoaded : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMDesignLoaded";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
};

}  // namespace EMMCmd
