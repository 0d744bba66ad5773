#pragma once
// Events of the system manager and its subsystem runners. They come from the
// global allocation, not from a pool.
#include <cstddef>
#include <cstdint>
#include <new>

#include "framework/omevent.h"

namespace SYMI {
class IChangeRunModeCB;
}
namespace THMI {
class IThreadOwner;
}

namespace SYM {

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

template <int16_t Id>
class CSymEvent : public OMEvent {
public:
    static constexpr int16_t kId = Id;
    CSymEvent() : OMEvent(0, nullptr) { setId(Id); }
    bool isTypeOf(int16_t id) const override { return id == Id; }

    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block, std::size_t) { ::operator delete(block); }
};

using evSYMDone = CSymEvent<evSYMDone_id>;
using evSYMFatalError = CSymEvent<evSYMFatalError_id>;
using evSYMTerminate = CSymEvent<evSYMTerminate_id>;
using evSYMNextStep = CSymEvent<evSYMNextStep_id>;
using evSYMSubSystemsRegistered = CSymEvent<evSYMSubSystemsRegistered_id>;
using evSYMSystemCalibrated = CSymEvent<evSYMSystemCalibrated_id>;
using evSYMSystemInitialized = CSymEvent<evSYMSystemInitialized_id>;

class evSYMRegisterSubSystem : public CSymEvent<evSYMRegisterSubSystem_id> {
public:
    explicit evSYMRegisterSubSystem(THMI::IThreadOwner* manager) : manager(manager) {}
    THMI::IThreadOwner* manager;
};

class evSYMResolveRelation : public CSymEvent<evSYMResolveRelation_id> {
public:
    explicit evSYMResolveRelation(THMI::IThreadOwner* manager) : manager(manager) {}
    THMI::IThreadOwner* manager;
};

class evSYMRegisterModeMaster : public CSymEvent<evSYMRegisterModeMaster_id> {
public:
    explicit evSYMRegisterModeMaster(SYMI::IChangeRunModeCB* candidate) : candidate(candidate) {}
    SYMI::IChangeRunModeCB* candidate;
};

class evSYMChangeRunMode : public CSymEvent<evSYMChangeRunMode_id> {
public:
    evSYMChangeRunMode(int32_t runMode, int32_t subMode, SYMI::IChangeRunModeCB* caller)
        : runMode(runMode), subMode(subMode), caller(caller) {}
    int32_t runMode;
    int32_t subMode;
    SYMI::IChangeRunModeCB* caller;
};

class evSYMEnterRunMode : public CSymEvent<evSYMEnterRunMode_id> {
public:
    evSYMEnterRunMode(int32_t runMode, int32_t subMode) : runMode(runMode), subMode(subMode) {}
    int32_t runMode;
    int32_t subMode;
};

class evSYMPrepareModeChange : public CSymEvent<evSYMPrepareModeChange_id> {
public:
    evSYMPrepareModeChange(int32_t runMode, int32_t subMode) : runMode(runMode), subMode(subMode) {}
    int32_t runMode;
    int32_t subMode;
};

}  // namespace SYM
