#pragma once
// The events of the UI thread's statechart and its queue of kit messages.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "symi/cconfirmationtoken.h"
#include "uuii/cpegmessage.h"
#include "uuii/iuuiwinmsgadapter.h"

namespace UUII {

enum : int16_t {
    evUUIStartWinLoop_id = 28401,
    evUUITerminateWinThread_id = 28402,
    evUUIPegMessage_id = 28403,
    evUUITerminateWinLoop_id = 28404,
    evUUIPrepareTerminateWinLoop_id = 28405,
};

// Hands the adapter (owned until the thread takes it) and a copy of the token to the thread.
class evUUIStartWinLoop : public OMTypedEvent<evUUIStartWinLoop, evUUIStartWinLoop_id, MMU::CEventPool<8>> {
public:
    evUUIStartWinLoop(IUUIWinMsgAdapter* adapter, SYMI::CConfirmationTokenPtr token) : adapter(adapter), token(token) {}
    ~evUUIStartWinLoop() override { delete adapter; }
    IUUIWinMsgAdapter* adapter;
    SYMI::CConfirmationTokenPtr token;
};

class evUUITerminateWinThread : public OMTypedEvent<evUUITerminateWinThread, evUUITerminateWinThread_id> {};

// A queued kit message; a node still held when the event goes (it was never taken) goes with it.
class evUUIPegMessage : public OMTypedEvent<evUUIPegMessage, evUUIPegMessage_id, MMU::CEventPool<500>> {
public:
    explicit evUUIPegMessage(CPegMessage* node) : node(node) {}
    ~evUUIPegMessage() override {
        if (node == nullptr) return;
        node->unlink();
        delete node;
    }
    CPegMessage* node;
};

class evUUITerminateWinLoop : public OMTypedEvent<evUUITerminateWinLoop, evUUITerminateWinLoop_id, MMU::CEventPool<8>> {
};

class evUUIPrepareTerminateWinLoop
    : public OMTypedEvent<evUUIPrepareTerminateWinLoop, evUUIPrepareTerminateWinLoop_id, MMU::CEventPool<8>> {
public:
    explicit evUUIPrepareTerminateWinLoop(SYMI::CConfirmationTokenPtr token) : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};

}  // namespace UUII
