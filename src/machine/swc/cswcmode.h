#pragma once
// A way of sewing: which start and stop of the sewing controller, and which
// main-drive registration and conditions, belong to it. The base is regular
// sewing.
#include <cstdint>

namespace SWC {

class CStitchManager;
class ISewingController;

class CSwcMode {
public:
    CSwcMode(ISewingController* controller, CStitchManager* stitchManager);
    virtual ~CSwcMode();

    virtual bool doRegisterMainDrive();
    virtual bool doRevokeConditions();
    virtual bool doSetConditions();
    // Prepares the mode; a failure goes to the exception manager and answers false.
    virtual bool doStartMode();
    // Stops the mode; newRunMode 1 (embroidery) saves the combination as an EXP
    // file. Always 0.
    virtual int32_t doStopMode(int32_t newRunMode);
    virtual bool doUnregisterMainDrive();

protected:
    ISewingController& controller();
    // Hands a failure text to the exception manager.
    static void reportFailure(const char* text);

    CStitchManager* itsCStitchManager;
    ISewingController* itsCSewingController;
};

}  // namespace SWC
