#pragma once
// The system manager as packages other than the system manager's own see it.
#include <atomic>
#include <cstdint>
#include <string>

namespace THMI {
class IThreadOwner;
}
namespace VER {
class CVersionInfo;
}

namespace SYMI {

class IChangeRunModeCB;

class ISystemMGR {
public:
    virtual ~ISystemMGR() = default;

    // The published system manager: instance() is fatal when there is none,
    // findInstance() answers null.
    static ISystemMGR* instance();
    static ISystemMGR* findInstance();

    virtual void registerSubSystem(THMI::IThreadOwner* manager) = 0;
    // Notes the caller's use of manager; relations order the managers' steps.
    virtual void resolveRelation(THMI::IThreadOwner* manager) = 0;
    virtual void receiveEvChangeRunMode(int32_t runMode, int32_t subMode, IChangeRunModeCB* caller) = 0;
    virtual void receiveEvChangeRunMode(int32_t runMode, IChangeRunModeCB* caller) = 0;  // deprecated
    void changeRunMode(int32_t runMode, int32_t subMode, IChangeRunModeCB* caller) {
        receiveEvChangeRunMode(runMode, subMode, caller);
    }
    virtual void registerModeMaster(IChangeRunModeCB* candidate) = 0;
    virtual void requestTermination() = 0;
    virtual void requestTerminationFallback(int32_t ms) = 0;
    virtual bool isSubSystemRegistered(const std::string& name) = 0;
    virtual const VER::CVersionInfo& getVersionInfo() const = 0;

protected:
    // The implementation publishes itself for its lifetime.
    static void publish(ISystemMGR* manager);
    static void withdraw(ISystemMGR* manager);
};

}  // namespace SYMI
