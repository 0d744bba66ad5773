#pragma once
// The work the TCP host channel hands to its two workers.
#include <cstdint>
#include <memory>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "ucswin32/csockethandle.h"

namespace UCSWin32 {

enum : int16_t { evUCSWin32Accept_id = 1201, evUCSWin32Receive_id = 1202, evUCSWin32Send_id = 1203 };

class evUCSWin32Accept : public OMTypedEvent<evUCSWin32Accept, evUCSWin32Accept_id, MMU::CEventPool<8>> {
public:
    explicit evUCSWin32Accept(std::shared_ptr<CSocketHandle> listener) : listener(std::move(listener)) {}
    std::shared_ptr<CSocketHandle> listener;
};

class evUCSWin32Receive : public OMTypedEvent<evUCSWin32Receive, evUCSWin32Receive_id, MMU::CEventPool<8>> {
public:
    evUCSWin32Receive(std::shared_ptr<CSocketHandle> socket, char* buffer, int32_t count)
        : socket(std::move(socket)), buffer(buffer), count(count) {}
    std::shared_ptr<CSocketHandle> socket;
    char* buffer;
    int32_t count;
};

class evUCSWin32Send : public OMTypedEvent<evUCSWin32Send, evUCSWin32Send_id, MMU::CEventPool<8>> {
public:
    // done: bytes of the same send that went out before (reported with the rest).
    evUCSWin32Send(std::shared_ptr<CSocketHandle> socket, const char* buffer, int32_t count, int32_t done = 0)
        : socket(std::move(socket)), buffer(buffer), count(count), done(done) {}
    std::shared_ptr<CSocketHandle> socket;
    const char* buffer;
    int32_t count;
    int32_t done;
};

}  // namespace UCSWin32
