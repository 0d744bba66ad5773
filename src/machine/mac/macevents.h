#pragma once
// Events of the machine controller's statecharts (global allocation).
#include <cstddef>
#include <cstdint>
#include <new>

#include "framework/omevent.h"
#include "symi/cconfirmationtoken.h"

namespace MAC {

enum : int16_t {
    evMACEnterPreviousMode_id = 28201,
    evMACSystemManagerDone_id = 28202,
    evMACEnterInitialMode_id = 28203,
    evMACRestrictionSet_id = 28204,
    evMACEnterRunMode_id = 28205,
    evMACDeInit_id = 28206,
    evMACEnterPreviousRunMode_id = 28207,
    evMACProductionTest_id = 28208,
    evMACVirtualFunctionCalled_id = 28209,
    evMACEnterInitialRunMode_id = 28210,
    evMACMotorStart_id = 28211,
    evMACMotorStop_id = 28212,
    evMACAutomaticUpdate_id = 28213,
    evMACRestrictionNotSet_id = 28214,
};

template <int16_t Id>
class CMacEvent : public OMEvent {
public:
    CMacEvent() : OMEvent(0, nullptr) { setId(Id); }
    bool isTypeOf(int16_t id) const override { return id == Id; }
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block, std::size_t) { ::operator delete(block); }
};

using evMACEnterPreviousMode = CMacEvent<evMACEnterPreviousMode_id>;
using evMACSystemManagerDone = CMacEvent<evMACSystemManagerDone_id>;
using evMACEnterInitialMode = CMacEvent<evMACEnterInitialMode_id>;
using evMACRestrictionSet = CMacEvent<evMACRestrictionSet_id>;
using evMACEnterPreviousRunMode = CMacEvent<evMACEnterPreviousRunMode_id>;
using evMACVirtualFunctionCalled = CMacEvent<evMACVirtualFunctionCalled_id>;
using evMACRestrictionNotSet = CMacEvent<evMACRestrictionNotSet_id>;
using evMACMotorStart = CMacEvent<evMACMotorStart_id>;
using evMACMotorStop = CMacEvent<evMACMotorStop_id>;

template <int16_t Id>
class CMacModeEvent : public CMacEvent<Id> {
public:
    CMacModeEvent(int32_t runMode, int32_t subMode) : runMode(runMode), subMode(subMode) {}
    int32_t runMode;
    int32_t subMode;
};

using evMACEnterRunMode = CMacModeEvent<evMACEnterRunMode_id>;
using evMACEnterInitialRunMode = CMacModeEvent<evMACEnterInitialRunMode_id>;

template <int16_t Id>
class CMacPreferredModeEvent : public CMacEvent<Id> {
public:
    CMacPreferredModeEvent(int32_t flag, int32_t subMode, int32_t runMode)
        : flag(flag), subMode(subMode), runMode(runMode) {}
    int32_t flag;
    int32_t subMode;
    int32_t runMode;
};

using evMACProductionTest = CMacPreferredModeEvent<evMACProductionTest_id>;
using evMACAutomaticUpdate = CMacPreferredModeEvent<evMACAutomaticUpdate_id>;

// Carries a share of a confirmation token, released with the event.
class evMACDeInit : public CMacEvent<evMACDeInit_id> {
public:
    explicit evMACDeInit(SYMI::CConfirmationTokenPtr token) : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};

}  // namespace MAC
