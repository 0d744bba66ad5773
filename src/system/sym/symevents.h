/*
 * Gives each message of the system manager and its runners a type of its own, tied to a numeric id
 * through OMTypedEvent. Signals that need no data are empty classes; the others copy their
 * constructor arguments into public fields for the receiver to read. Pointers are stored as given
 * and no event frees its target, so the target must stay alive until the event has been handled.
 */
#pragma once
// Events of the system manager and its subsystem runners. They come from the
// global allocation, not from a pool.
#include <cstdint>

#include "framework/omtypedevent.h"

namespace SYMI {
class IChangeRunModeCB;
}
namespace THMI {
class IThreadOwner;
}

namespace SYM {

// The ids run from 2601 to 2613 without gap or duplicate. A new event needs an unused number that
// fits int16_t, so at most 32767.
enum : int16_t {
    evSYMDone_id = 2601,
    evSYMFatalError_id = 2602,
    evSYMRegisterSubSystem_id = 2603,
    evSYMResolveRelation_id = 2604,
    evSYMChangeRunMode_id = 2605,
    evSYMTerminate_id = 2606,
    evSYMEnterRunMode_id = 2607,
    evSYMNextStep_id = 2608,
    evSYMRegisterModeMaster_id = 2609,
    evSYMSubSystemsRegistered_id = 2610,
    evSYMPrepareModeChange_id = 2611,
    evSYMSystemCalibrated_id = 2612,
    evSYMSystemInitialized_id = 2613,
};

class evSYMDone : public OMTypedEvent<evSYMDone, evSYMDone_id> {};
class evSYMFatalError : public OMTypedEvent<evSYMFatalError, evSYMFatalError_id> {};
// A request with a tag (milliseconds) only arms the termination fallback.
class evSYMTerminate : public OMTypedEvent<evSYMTerminate, evSYMTerminate_id> {};
class evSYMNextStep : public OMTypedEvent<evSYMNextStep, evSYMNextStep_id> {};
class evSYMSubSystemsRegistered : public OMTypedEvent<evSYMSubSystemsRegistered, evSYMSubSystemsRegistered_id> {};
class evSYMSystemCalibrated : public OMTypedEvent<evSYMSystemCalibrated, evSYMSystemCalibrated_id> {};
class evSYMSystemInitialized : public OMTypedEvent<evSYMSystemInitialized, evSYMSystemInitialized_id> {};

class evSYMRegisterSubSystem : public OMTypedEvent<evSYMRegisterSubSystem, evSYMRegisterSubSystem_id> {
public:
    // In manager(manager) the outer name is the field and the inner one the parameter.
    explicit evSYMRegisterSubSystem(THMI::IThreadOwner* manager) : manager(manager) {}
    THMI::IThreadOwner* manager;
};

class evSYMResolveRelation : public OMTypedEvent<evSYMResolveRelation, evSYMResolveRelation_id> {
public:
    explicit evSYMResolveRelation(THMI::IThreadOwner* manager) : manager(manager) {}
    THMI::IThreadOwner* manager;
};

class evSYMRegisterModeMaster : public OMTypedEvent<evSYMRegisterModeMaster, evSYMRegisterModeMaster_id> {
public:
    explicit evSYMRegisterModeMaster(SYMI::IChangeRunModeCB* candidate) : candidate(candidate) {}
    SYMI::IChangeRunModeCB* candidate;
};

// The caller travels with the request, so the receiver can tell who asked for the mode.
class evSYMChangeRunMode : public OMTypedEvent<evSYMChangeRunMode, evSYMChangeRunMode_id> {
public:
    evSYMChangeRunMode(int32_t runMode, int32_t subMode, SYMI::IChangeRunModeCB* caller)
        : runMode(runMode), subMode(subMode), caller(caller) {}
    int32_t runMode;
    int32_t subMode;
    SYMI::IChangeRunModeCB* caller;
};

// Same payload as evSYMPrepareModeChange; only the type and id tell the two apart.
class evSYMEnterRunMode : public OMTypedEvent<evSYMEnterRunMode, evSYMEnterRunMode_id> {
public:
    // Both arguments are int32_t, so swapping them compiles silently; runMode comes first.
    evSYMEnterRunMode(int32_t runMode, int32_t subMode) : runMode(runMode), subMode(subMode) {}
    int32_t runMode;
    int32_t subMode;
};

class evSYMPrepareModeChange : public OMTypedEvent<evSYMPrepareModeChange, evSYMPrepareModeChange_id> {
public:
    evSYMPrepareModeChange(int32_t runMode, int32_t subMode) : runMode(runMode), subMode(subMode) {}
    int32_t runMode;
    int32_t subMode;
};

}  // namespace SYM
