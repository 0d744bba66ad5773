/*
 * Declares the events that carry the UI through initialization, start, mode changes, setup and
 * shutdown. Each class is tied to its id through OMTypedEvent. Four of them carry a confirmation
 * token, those for initializing, deinitializing, entering a run mode and preparing a mode change,
 * while evUICIDispatchMsg carries a bus message and the rest have no data, so their id says
 * everything.
 */
#pragma once
// The events of the UI life cycle; an event with a token holds its own handle of it.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "uici/cuiconfirmationtoken.h"

namespace MSBI {
// A declaration is enough for the pointer kept below.
class IMsg;
}

namespace UICI {

// Each value is written out, so adding an event in the middle leaves the others unchanged; ids
// must stay distinct and fit int16_t, whose limit is 32767.
enum : int16_t {
    evUICIInitialize_id = 24801,
    evUICIDeInitialize_id = 24802,
    evUICIStart_id = 24803,
    evUICITerminate_id = 24804,
    evUICIConfirmDone_id = 24805,
    evUICIConfirmFailed_id = 24806,
    evUICIDispatchMsg_id = 24807,
    evUICIEnterRunMode_id = 24808,
    evUICIStartRunMode_id = 24809,
    evUICIPrepareModeChange_id = 24810,
    evUICIUpdateDelayed_id = 24811,
    evUICIEnterSetup_id = 24812,
    evUICIExitSetup_id = 24813,
};

class evUICIInitialize : public OMTypedEvent<evUICIInitialize, evUICIInitialize_id> {
public:
    explicit evUICIInitialize(CUIConfirmationTokenRef token) : token(token) {}
    CUIConfirmationTokenRef token;
};

class evUICIDeInitialize : public OMTypedEvent<evUICIDeInitialize, evUICIDeInitialize_id> {
public:
    explicit evUICIDeInitialize(CUIConfirmationTokenRef token) : token(token) {}
    CUIConfirmationTokenRef token;
};

class evUICIStart : public OMTypedEvent<evUICIStart, evUICIStart_id> {};
class evUICITerminate : public OMTypedEvent<evUICITerminate, evUICITerminate_id> {};
class evUICIConfirmDone : public OMTypedEvent<evUICIConfirmDone, evUICIConfirmDone_id> {};
class evUICIConfirmFailed : public OMTypedEvent<evUICIConfirmFailed, evUICIConfirmFailed_id> {};

// Holds one reference of the bus message, released when the event goes undispatched.
class evUICIDispatchMsg : public OMTypedEvent<evUICIDispatchMsg, evUICIDispatchMsg_id, MMU::CEventPool<64>> {
public:
    // Stores the pointer and retains nothing itself, so the sender must hand over a reference it
    // holds.
    explicit evUICIDispatchMsg(MSBI::IMsg* message) : message(message) {}
    // Defined out of line because IMsg is only declared here and releasing it needs the full type.
    ~evUICIDispatchMsg() override;
    MSBI::IMsg* message;
};

class evUICIEnterRunMode : public OMTypedEvent<evUICIEnterRunMode, evUICIEnterRunMode_id> {
public:
    evUICIEnterRunMode(int32_t runMode, int32_t subMode, CUIConfirmationTokenRef token)
        : runMode(runMode), subMode(subMode), token(token) {}
    int32_t runMode;
    int32_t subMode;
    CUIConfirmationTokenRef token;
};

class evUICIStartRunMode : public OMTypedEvent<evUICIStartRunMode, evUICIStartRunMode_id> {};

class evUICIPrepareModeChange : public OMTypedEvent<evUICIPrepareModeChange, evUICIPrepareModeChange_id> {
public:
    explicit evUICIPrepareModeChange(CUIConfirmationTokenRef token) : token(token) {}
    CUIConfirmationTokenRef token;
};

class evUICIUpdateDelayed : public OMTypedEvent<evUICIUpdateDelayed, evUICIUpdateDelayed_id> {};
class evUICIEnterSetup : public OMTypedEvent<evUICIEnterSetup, evUICIEnterSetup_id> {};
class evUICIExitSetup : public OMTypedEvent<evUICIExitSetup, evUICIExitSetup_id> {};

}  // namespace UICI
