#pragma once
// Receiver of bus messages: the bus asks accepts() and calls dispatchMsg() on the
// bus thread; a message calls its own typed handler through accept().
#include <cstdint>

namespace MSBI {

class IMsg;
class CMsgAllowChangeRunMode;
class CMsgAppModeStarted;
class CMsgEbyLoadStitchData;
class CMsgEbyRecalculateStitchData;
class CMsgEbyRecalculateStitchDataAbort;
class CMsgEbyRecalculateStitchDataProgress;
class CMsgEbyRecalculateStitchDataResult;
class CMsgEnterEmbroideryMode;
class CMsgEnterInitialMode;
class CMsgEnterPreviousRunMode;
class CMsgEnterProductionTestMode;
class CMsgEnterServiceMode;
class CMsgEnterSetupMode;
class CMsgEnterSewingMode;
class CMsgEnterStitchRegulatorMode;
class CMsgException;
class CMsgPTStatus;
class CMsgPTUserConfirmed;
class CMsgSewLoadAndInsertCombination;
class CMsgSewLoadCombinationAndReplacePattern;
class CMsgSewLoadNewCombination;
class CMsgSewRemovePatternFromCombination;
class CMsgSewResetStitchSettings;
class CMsgSewRewindToStart;
class CMsgSewSaveCombination;
class CMsgSewSaveStitchSettings;
class CMsgSewStitchSnapShot;
class CMsgSimEncoderValueChanged;
class CMsgSimKeyPressed;
class CMsgSimKeyReleased;
class CMsgSrcCommand;
class CMsgSrcResponse;
class CMsgSystemInitialized;
class CMsgTerminateSystem;
class CMsgUIMessageBox;
class CMsgUIMessageBoxResult;

class IMsgHandler {
public:
    virtual ~IMsgHandler() = default;
    // Called on the bus thread, inside the bus lock, for each accepted message.
    virtual bool dispatchMsg(IMsg* message) = 0;
    virtual const char* getName() = 0;
    virtual bool accepts(IMsg* message) = 0;
    virtual bool isEnabled(uint32_t type) = 0;

    // Typed handlers, empty by default.
    virtual void onMsgAllowChangeRunMode(CMsgAllowChangeRunMode*) {}
    virtual void onMsgAppModeStarted(CMsgAppModeStarted*) {}
    virtual void onMsgEbyLoadStitchData(CMsgEbyLoadStitchData*) {}
    virtual void onMsgEbyRecalculateStitchData(CMsgEbyRecalculateStitchData*) {}
    virtual void onMsgEbyRecalculateStitchDataAbort(CMsgEbyRecalculateStitchDataAbort*) {}
    virtual void onMsgEbyRecalculateStitchDataProgress(CMsgEbyRecalculateStitchDataProgress*) {}
    virtual void onMsgEbyRecalculateStitchDataResult(CMsgEbyRecalculateStitchDataResult*) {}
    virtual void onMsgEnterEmbroideryMode(CMsgEnterEmbroideryMode*) {}
    virtual void onMsgEnterInitialMode(CMsgEnterInitialMode*) {}
    virtual void onMsgReserved1(IMsg*) {}  // no message class calls it
    virtual void onMsgEnterPreviousRunMode(CMsgEnterPreviousRunMode*) {}
    virtual void onMsgEnterProductionTestMode(CMsgEnterProductionTestMode*) {}
    virtual void onMsgEnterServiceMode(CMsgEnterServiceMode*) {}
    virtual void onMsgEnterSetupMode(CMsgEnterSetupMode*) {}
    virtual void onMsgEnterSewingMode(CMsgEnterSewingMode*) {}
    virtual void onMsgEnterStitchRegulatorMode(CMsgEnterStitchRegulatorMode*) {}
    virtual void onMsgException(CMsgException*) {}
    virtual void onMsgHandlerSubscribed(bool /*added*/) {}
    virtual void onMsgHandlerUnsubscribed(bool /*removed*/) {}
    virtual void onMsgPTStatus(CMsgPTStatus*) {}
    virtual void onMsgPTUserConfirmed(CMsgPTUserConfirmed*) {}
    virtual void onMsgSewLoadAndInsertCombination(CMsgSewLoadAndInsertCombination*) {}
    virtual void onMsgSewLoadCombinationAndReplacePattern(CMsgSewLoadCombinationAndReplacePattern*) {}
    virtual void onMsgSewLoadNewCombination(CMsgSewLoadNewCombination*) {}
    virtual void onMsgSewRemovePatternFromCombination(CMsgSewRemovePatternFromCombination*) {}
    virtual void onMsgSewResetStitchSettings(CMsgSewResetStitchSettings*) {}
    virtual void onMsgSewRewindToStart(CMsgSewRewindToStart*) {}
    virtual void onMsgSewSaveCombination(CMsgSewSaveCombination*) {}
    virtual void onMsgSewSaveStitchSettings(CMsgSewSaveStitchSettings*) {}
    virtual void onMsgSewStitchSnapShot(CMsgSewStitchSnapShot*) {}
    virtual void onMsgSimEncoderValueChanged(CMsgSimEncoderValueChanged*) {}
    virtual void onMsgReserved2(IMsg*) {}  // no message class calls it
    virtual void onMsgReserved3(IMsg*) {}  // no message class calls it
    virtual void onMsgSimKeyPressed(CMsgSimKeyPressed*) {}
    virtual void onMsgSimKeyReleased(CMsgSimKeyReleased*) {}
    virtual void onMsgSrcCommand(CMsgSrcCommand*) {}
    virtual void onMsgSrcResponse(CMsgSrcResponse*) {}
    virtual void onMsgSystemInitialized(CMsgSystemInitialized*) {}
    virtual void onMsgTerminateSystem(CMsgTerminateSystem*) {}
    virtual void onMsgUIMessageBox(CMsgUIMessageBox*) {}
    virtual void onMsgUIMessageBoxResult(CMsgUIMessageBoxResult*) {}

    virtual void enable(uint32_t type, bool on) = 0;
};

}  // namespace MSBI
