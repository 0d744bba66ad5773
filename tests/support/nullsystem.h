#pragma once
// A system manager that answers nothing and refuses nothing, published while it lives: for
// fixtures whose objects look the system manager up but need none of it.
#include <cstdint>
#include <string>

#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"

namespace testsupport {

class NullSystemMGR : public SYMI::ISystemMGR {
public:
    NullSystemMGR() { publish(this); }
    ~NullSystemMGR() override { withdraw(this); }
    void registerSubSystem(THMI::IThreadOwner*) override {}
    void resolveRelation(THMI::IThreadOwner*) override {}
    void receiveEvChangeRunMode(int32_t, int32_t, SYMI::IChangeRunModeCB*) override {}
    void receiveEvChangeRunMode(int32_t, SYMI::IChangeRunModeCB*) override {}
    void registerModeMaster(SYMI::IChangeRunModeCB*) override {}
    void requestTermination() override {}
    void requestTerminationFallback(int32_t) override {}
    bool isSubSystemRegistered(const std::string&) override { return false; }
    const VER::CVersionInfo& getVersionInfo() const override { return version_; }

private:
    VER::CVersionInfo version_{"test", 1, 0, 0, 0};
};

}  // namespace testsupport
