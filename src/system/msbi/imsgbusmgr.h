#pragma once
// The bus manager as published to every package: looking the bus up is
// instance() then getMsgBus().
#include "symi/isubsystemmgr.h"

namespace MSBI {

class IMsgBus;

class IMsgBusMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "MSB"; }
    // The bus, or null before it is created and after terminate.
    virtual IMsgBus* getMsgBus() = 0;

    // A second registration or a null manager is fatal; registers the manager
    // with the system manager.
    static void registerInstance(IMsgBusMGR* manager);
    // The published manager, or null; declares the caller's relation to it.
    static IMsgBusMGR* instance();
    // Forgets the manager (its runner deletes it at the end of the run).
    static void clearInstance();
};

}  // namespace MSBI
