#pragma once
// The automatic-update controller's manager interface. No manager exists in
// this system, so instance() answers null.
#include "symi/isubsystemmgr.h"

namespace AUCI {

class IAUCPreferredModeCB;

// The preferred-mode provider of an automatic-update controller.
class IAUCPreferredModeProvider {
public:
    virtual ~IAUCPreferredModeProvider() = default;
    virtual void getPreferredMode(IAUCPreferredModeCB* callback) = 0;
};

class IAutomaticUpdateControllerMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "AUC"; }
    virtual IAUCPreferredModeProvider* getAutomaticUpdateController() = 0;

    // Fatal when one is installed or manager is null; registers it with the system manager.
    static void setInstance(IAutomaticUpdateControllerMGR* manager);
    // The manager or null; declares the caller's relation while relations are resolved.
    static IAutomaticUpdateControllerMGR* instance();
    static IAutomaticUpdateControllerMGR* getInstance() { return instance(); }
    static void clearInstance();
};

}  // namespace AUCI
