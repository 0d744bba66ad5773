#pragma once
// Events of the machine controller's statecharts: those sent at run time from pools of
// their own, the start-up ones from the global allocation.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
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

class evMACEnterPreviousMode : public OMTypedEvent<evMACEnterPreviousMode, evMACEnterPreviousMode_id> {};
class evMACSystemManagerDone : public OMTypedEvent<evMACSystemManagerDone, evMACSystemManagerDone_id> {};
class evMACEnterInitialMode : public OMTypedEvent<evMACEnterInitialMode, evMACEnterInitialMode_id> {};
class evMACRestrictionSet : public OMTypedEvent<evMACRestrictionSet, evMACRestrictionSet_id> {};
class evMACEnterPreviousRunMode
    : public OMTypedEvent<evMACEnterPreviousRunMode, evMACEnterPreviousRunMode_id, MMU::CEventPool<8>> {};
class evMACVirtualFunctionCalled
    : public OMTypedEvent<evMACVirtualFunctionCalled, evMACVirtualFunctionCalled_id, MMU::CEventPool<8>> {};
class evMACRestrictionNotSet
    : public OMTypedEvent<evMACRestrictionNotSet, evMACRestrictionNotSet_id, MMU::CEventPool<8>> {};
class evMACMotorStart : public OMTypedEvent<evMACMotorStart, evMACMotorStart_id, MMU::CEventPool<8>> {};
class evMACMotorStop : public OMTypedEvent<evMACMotorStop, evMACMotorStop_id, MMU::CEventPool<8>> {};

class evMACEnterRunMode : public OMTypedEvent<evMACEnterRunMode, evMACEnterRunMode_id> {
public:
    evMACEnterRunMode(int32_t runMode, int32_t subMode) : runMode(runMode), subMode(subMode) {}
    int32_t runMode;
    int32_t subMode;
};

class evMACEnterInitialRunMode : public OMTypedEvent<evMACEnterInitialRunMode, evMACEnterInitialRunMode_id> {
public:
    evMACEnterInitialRunMode(int32_t runMode, int32_t subMode) : runMode(runMode), subMode(subMode) {}
    int32_t runMode;
    int32_t subMode;
};

// The answer of a preferred-mode provider.
class evMACProductionTest : public OMTypedEvent<evMACProductionTest, evMACProductionTest_id, MMU::CEventPool<8>> {
public:
    evMACProductionTest(int32_t flag, int32_t subMode, int32_t runMode)
        : flag(flag), subMode(subMode), runMode(runMode) {}
    int32_t flag;
    int32_t subMode;
    int32_t runMode;
};

class evMACAutomaticUpdate : public OMTypedEvent<evMACAutomaticUpdate, evMACAutomaticUpdate_id, MMU::CEventPool<8>> {
public:
    evMACAutomaticUpdate(int32_t flag, int32_t subMode, int32_t runMode)
        : flag(flag), subMode(subMode), runMode(runMode) {}
    int32_t flag;
    int32_t subMode;
    int32_t runMode;
};

// Carries a share of a confirmation token, released with the event.
class evMACDeInit : public OMTypedEvent<evMACDeInit, evMACDeInit_id, MMU::CEventPool<8>> {
public:
    explicit evMACDeInit(SYMI::CConfirmationTokenPtr token) : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};

}  // namespace MAC
