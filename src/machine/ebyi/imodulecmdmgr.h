#pragma once
// The module command manager: creates the machine-side design and hoop and the
// module helpers for the embroidery manager. One published instance, made by
// the start-up routine before the subsystem managers.
#include <cstdint>
#include <string>

class OMThread;

namespace EBYI {

class IEbyDesign;
class IEbyHoop;

class IModuleCmdMgr {
public:
    virtual ~IModuleCmdMgr() = default;
    virtual IEbyDesign* createEbyDesign(OMThread* thread) = 0;
    virtual IEbyHoop* createEbyHoop() = 0;
    // The module command creator and the module EEPROM parameters.
    virtual void createHelpers() = 0;
    virtual void deleteHelpers() = 0;
    virtual bool doReadConfiguration() = 0;
    virtual bool doResolveRelations() = 0;
    // Why the module cannot move the hoop to the hoop position (beyond its travel); empty when
    // it can.
    virtual std::string getRefusalOfHoopPosition(int32_t x, int32_t y) = 0;

    static void setInstance(IModuleCmdMgr* manager);  // fatal twice or for null
    static IModuleCmdMgr* getInstance();              // the manager or null
    // Deletes the published manager and forgets it.
    static void deleteInstance();
};

}  // namespace EBYI
