#pragma once
// The emulator's process-wide manager: it gives the emulator the working
// thread "PFE" and returns from its creation only once the emulated machine
// is loaded and every emulated point is registered.
#include "pfe/cplatformemulator.h"
#include "symi/cconfirmationtoken.h"
#include "thmi/ithreadowner.h"

namespace PFE {

class CPlatformEmulatorMGR {
public:
    class CPFEThreadOwnerConfiguration : public THMI::IThreadOwner {
    public:
        const char* getName() const override { return "PFE"; }
        uint32_t getDefaultPriority() const override { return 15; }
    };

    // Fatal when one exists. The import file name comes from the class
    // catalogue unless a source is given.
    static void create(CPlatformEmulator::ImportFileNameSource importFileName = nullptr);
    static void destroy();  // fatal when none exists
    static CPlatformEmulatorMGR* instance();

    // The initialise phase: the token goes to the network on the emulator's thread.
    void initialize(SYMI::CConfirmationTokenPtr token);
    CPlatformEmulator* getEmulator() const { return emulator_; }

private:
    explicit CPlatformEmulatorMGR(CPlatformEmulator::ImportFileNameSource importFileName);
    ~CPlatformEmulatorMGR();

    CPFEThreadOwnerConfiguration* owner_ = nullptr;
    CPlatformEmulator* emulator_ = nullptr;
};

}  // namespace PFE
