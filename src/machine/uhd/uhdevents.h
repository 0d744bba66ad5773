/*
 * Defines the numbered event classes through which work and reports reach the reactive objects of
 * this namespace. Each class ties its own type, its id and a pool size together through CUhdEvent.
 * Some carry numbers or a token, while the stepper events carry nothing, so their receiver must
 * find the command concerned in its own state.
 */
#pragma once
// Framework events of the input pollers and the stepper command runner; each
// class comes from a pool of its own named after the class.
#include <cstdint>
#include <utility>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "symi/cconfirmationtoken.h"

namespace UHD {

// The ids must stay unique, or two classes could not be told apart by number. They are written out
// so that inserting one does not shift the others, and they have to fit int16_t, which ends at
// 32767.
enum : int16_t {
    evUHDStart_id = 27201,
    evUHDStop_id = 27202,
    evUHDDeinit_id = 27203,
    evUHDSendData_id = 27204,
    evUHDOnDataSent_id = 27205,
    evUHDReceiveData_id = 27206,
    evUHDOnDataReceived_id = 27207,
    evUHDExecuteCommand_id = 27208,
    evUHDOnCommandExecuted_id = 27209,
    evUHDOnCommandFailed_id = 27210,
    evUHDOnCommandTimedOut_id = 27211,
    evUHDProcessCommandRequest_id = 27212,
    evStepperCmdPrepared_id = 27213,
    evStepperCmdTriggered_id = 27214,
    evStepperCmdDone_id = 27215,
    evStepperCmdCheckPendingCmd_id = 27216,
    evStepperCmdAbort_id = 27217,
    evStepperCmdFailed_id = 27218,
};

// Self is the event class itself, which gives the base its concrete type. Blocks sizes the pool: 8
// unless the class names another number, as evUHDStart does with 128.
template <class Self, int16_t Id, uint16_t Blocks = 8>
using CUhdEvent = OMTypedEvent<Self, Id, MMU::CEventPool<Blocks>>;

class evUHDStart : public CUhdEvent<evUHDStart, evUHDStart_id, 128> {};
class evUHDStop : public CUhdEvent<evUHDStop, evUHDStop_id, 128> {};

// Carries the token of the phase; it is released when the event is consumed.
class evUHDDeinit : public CUhdEvent<evUHDDeinit, evUHDDeinit_id, 128> {
public:
    // Taken by value and moved, so a caller that hands over its token with std::move leaves no
    // extra holder behind. The default builds the event with an empty token.
    explicit evUHDDeinit(SYMI::CConfirmationTokenPtr token = SYMI::CConfirmationTokenPtr()) : token(std::move(token)) {}
    SYMI::CConfirmationTokenPtr token;
};

class evUHDSendData : public CUhdEvent<evUHDSendData, evUHDSendData_id> {
public:
    // In first(first) the outer name is the member and the inner one the parameter.
    evUHDSendData(int32_t first = 0, int32_t second = 0) : first(first), second(second) {}
    int32_t first;
    int32_t second;
};

class evUHDOnDataSent : public CUhdEvent<evUHDOnDataSent, evUHDOnDataSent_id> {};

class evUHDReceiveData : public CUhdEvent<evUHDReceiveData, evUHDReceiveData_id> {
public:
    evUHDReceiveData(int32_t first = 0, int32_t second = 0) : first(first), second(second) {}
    int32_t first;
    int32_t second;
};

class evUHDOnDataReceived : public CUhdEvent<evUHDOnDataReceived, evUHDOnDataReceived_id> {};

class evUHDExecuteCommand : public CUhdEvent<evUHDExecuteCommand, evUHDExecuteCommand_id> {
public:
    // Without an argument both halves of the pair are 0, since {} value-initialises it.
    explicit evUHDExecuteCommand(std::pair<int32_t, int32_t> command = {}) : command(command) {}
    std::pair<int32_t, int32_t> command;
};

class evUHDOnCommandExecuted : public CUhdEvent<evUHDOnCommandExecuted, evUHDOnCommandExecuted_id> {
public:
    explicit evUHDOnCommandExecuted(int32_t value = 0) : value(value) {}
    int32_t value;
};

class evUHDOnCommandFailed : public CUhdEvent<evUHDOnCommandFailed, evUHDOnCommandFailed_id> {
public:
    explicit evUHDOnCommandFailed(int32_t value = 0) : value(value) {}
    int32_t value;
};

class evUHDOnCommandTimedOut : public CUhdEvent<evUHDOnCommandTimedOut, evUHDOnCommandTimedOut_id> {
public:
    explicit evUHDOnCommandTimedOut(int32_t value = 0) : value(value) {}
    int32_t value;
};

class evUHDProcessCommandRequest : public CUhdEvent<evUHDProcessCommandRequest, evUHDProcessCommandRequest_id> {
public:
    explicit evUHDProcessCommandRequest(std::pair<int32_t, int32_t> request = {}) : request(request) {}
    std::pair<int32_t, int32_t> request;
};

// The stepper command runner's and the composite command's events.
class evStepperCmdPrepared : public CUhdEvent<evStepperCmdPrepared, evStepperCmdPrepared_id, 64> {};
// A trigger can fire from inside arm; as a posted event the report is taken only after the
// runner's current step.
class evStepperCmdTriggered : public CUhdEvent<evStepperCmdTriggered, evStepperCmdTriggered_id, 64> {};
class evStepperCmdDone : public CUhdEvent<evStepperCmdDone, evStepperCmdDone_id, 64> {};
class evStepperCmdCheckPendingCmd : public CUhdEvent<evStepperCmdCheckPendingCmd, evStepperCmdCheckPendingCmd_id, 64> {
};
// A runner keeps at most one untaken abort, so the demand on these 16 blocks grows with the number
// of runners, not of requests.
class evStepperCmdAbort : public CUhdEvent<evStepperCmdAbort, evStepperCmdAbort_id, 16> {};
class evStepperCmdFailed : public CUhdEvent<evStepperCmdFailed, evStepperCmdFailed_id, 16> {};

// Classes no code sends: their pools are built all the same.
inline const bool kUnsentEventPools = prepareEventClasses<evUHDOnDataSent, evUHDOnDataReceived>();

}  // namespace UHD
