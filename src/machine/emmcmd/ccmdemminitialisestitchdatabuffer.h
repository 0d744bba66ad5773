#pragma once
// "CCmdEMMInitialiseStitchDataBuffer": empties (0), loads (1) or processes (2) the
// drive-speed buffer of the machine-side design; any other "Setting" fails.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace EMMCmd {

class CCmdEMMInitialiseStitchDataBuffer : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMInitialiseStitchDataBuffer";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t setting_ = 0;
};

}  // namespace EMMCmd
