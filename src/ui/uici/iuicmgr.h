#pragma once
// The UI's manager interface: the thread owner "UIC" on the UI thread, with the
// main application it drives through the life cycle.
#include "symi/isubsystemmgr.h"

namespace UICI {

class IUIMainApp;

class IUICMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "UIC"; }
    bool needsWinThread() const override { return true; }

    virtual IUIMainApp* getMainApp() = 0;

    // Publishes the manager and registers it with the system manager; fatal for
    // null and for a second one.
    static void registerInstance(IUICMGR* owner);
    // The published manager or null; the caller's relation to it is declared.
    static IUICMGR* instance();
    // Forgets the published manager (its runner deletes it).
    static void clearInstance();
};

}  // namespace UICI
