#pragma once
// Events of the exception manager's registration server, each from a pool of its own.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace EXMI {
class IException;
class IExceptionHandler;
}  // namespace EXMI

namespace EXM {

enum : int16_t {
    evEXMPropagate_id = 601,
    evEXMRegister_id = 602,
    evEXMUnregister_id = 603,
    evEXMTerminate_id = 604,
    evEXMLowMemory_id = 605,
    evEXMDrainTrace_id = 606,
};

// Holds one reference to its exception from construction to destruction, so
// that an event nobody handles (dispatched before the server runs, after it
// ended, or taken back) gives it back too.
class evEXMPropagate : public OMTypedEvent<evEXMPropagate, evEXMPropagate_id, MMU::CEventPool<64>> {
public:
    explicit evEXMPropagate(EXMI::IException* exception);
    ~evEXMPropagate() override;
    evEXMPropagate(const evEXMPropagate&) = delete;
    evEXMPropagate& operator=(const evEXMPropagate&) = delete;
    EXMI::IException* getException() const { return exception_; }

private:
    EXMI::IException* exception_;
};

class evEXMRegister : public OMTypedEvent<evEXMRegister, evEXMRegister_id, MMU::CEventPool<32>> {
public:
    explicit evEXMRegister(EXMI::IExceptionHandler* handler) : handler(handler) {}
    EXMI::IExceptionHandler* handler;
};

class evEXMUnregister : public OMTypedEvent<evEXMUnregister, evEXMUnregister_id, MMU::CEventPool<32>> {
public:
    explicit evEXMUnregister(EXMI::IExceptionHandler* handler) : handler(handler) {}
    EXMI::IExceptionHandler* handler;
};

class evEXMTerminate : public OMTypedEvent<evEXMTerminate, evEXMTerminate_id, MMU::CEventPool<8>> {};

class evEXMLowMemory : public OMTypedEvent<evEXMLowMemory, evEXMLowMemory_id, MMU::CEventPool<8>> {
public:
    explicit evEXMLowMemory(bool outOfMemory) : outOfMemory(outOfMemory) {}
    bool outOfMemory;
};

class evEXMDrainTrace : public OMTypedEvent<evEXMDrainTrace, evEXMDrainTrace_id, MMU::CEventPool<64>> {};

}  // namespace EXM
