#pragma once
// The service-routine manager's interface. No manager exists in this system,
// so getInstance() answers null.
#include "symi/isubsystemmgr.h"

namespace SRCI {

class IPTCPreferredModeCB;

// The production-test controller, asked for its preferred start-up mode.
class IPreferredModeProvider {
public:
    virtual ~IPreferredModeProvider() = default;
    virtual void requestPreferredMode(IPTCPreferredModeCB* callback) = 0;
};

class ISRCMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "SRC"; }
    virtual IPreferredModeProvider* getPreferredModeProvider() = 0;

    // Fatal when one is installed or manager is null; registers it with the system manager.
    static void setInstance(ISRCMGR* manager);
    // The manager or null; declares the caller's relation while relations are resolved.
    static ISRCMGR* getInstance();
    static void clearInstance();
};

}  // namespace SRCI
