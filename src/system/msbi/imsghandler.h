/*
 * Declares the receiving end of the double dispatch. The pure virtual functions decide whether a
 * message is wanted and take it in; the typed ones receive it as its concrete class. TMsg is given
 * a pointer to one typed member, and its accept() calls through that pointer, so the call lands in
 * the handler's override or in the empty body here.
 */
#pragma once
// Receiver of bus messages: the bus asks accepts() and calls dispatchMsg() on the
// bus thread; a message calls its own typed handler through accept().
#include <cstdint>

namespace MSBI {

// Forward declarations are enough because the typed handlers take references only. tmsg.h includes
// this header, so including the message classes here would close a circle. An override that reads
// fields needs the full class.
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

// A new message class needs a forward declaration and a typed handler here before its TMsg base
// can name that handler.
class IMsgHandler {
public:
    virtual ~IMsgHandler() = default;
    // Called on the bus thread, inside the bus lock, for each accepted message.
    virtual bool dispatchMsg(IMsg* message) = 0;
    // Not const, unlike the message's getName(), so it cannot be called through a pointer to a
    // const handler.
    virtual const char* getName() = 0;
    virtual bool accepts(IMsg* message) = 0;
    // The id is unsigned here but int32_t in IMsg::getType(); a negative id would convert, -1
    // becoming 4294967295.
    virtual bool isEnabled(uint32_t type) = 0;

    // Typed handlers, empty by default.
    virtual void onMsgAllowChangeRunMode(const CMsgAllowChangeRunMode&) {}
    // Messages arrive const and addRef() is not const, so a handler should copy out whatever it
    // needs after the call.
    virtual void onMsgAppModeStarted(const CMsgAppModeStarted&) {}
    virtual void onMsgEbyLoadStitchData(const CMsgEbyLoadStitchData&) {}
    virtual void onMsgEbyRecalculateStitchData(const CMsgEbyRecalculateStitchData&) {}
    virtual void onMsgEbyRecalculateStitchDataAbort(const CMsgEbyRecalculateStitchDataAbort&) {}
    virtual void onMsgEbyRecalculateStitchDataProgress(const CMsgEbyRecalculateStitchDataProgress&) {}
    virtual void onMsgEbyRecalculateStitchDataResult(const CMsgEbyRecalculateStitchDataResult&) {}
    virtual void onMsgEnterEmbroideryMode(const CMsgEnterEmbroideryMode&) {}
    virtual void onMsgEnterInitialMode(const CMsgEnterInitialMode&) {}
    // Taking the IMsg base, this does not fit the member pointer type TMsg expects for a concrete
    // class. Removing it would shift the virtual functions declared after it, so code built
    // against the old layout would call the wrong ones.
    virtual void onMsgReserved1(const IMsg&) {}  // no message class calls it
    virtual void onMsgEnterPreviousRunMode(const CMsgEnterPreviousRunMode&) {}
    virtual void onMsgEnterProductionTestMode(const CMsgEnterProductionTestMode&) {}
    virtual void onMsgEnterServiceMode(const CMsgEnterServiceMode&) {}
    virtual void onMsgEnterSetupMode(const CMsgEnterSetupMode&) {}
    virtual void onMsgEnterSewingMode(const CMsgEnterSewingMode&) {}
    virtual void onMsgEnterStitchRegulatorMode(const CMsgEnterStitchRegulatorMode&) {}
    virtual void onMsgException(const CMsgException&) {}
    // This and the next take a flag instead of a message, so no accept() can reach them; they have
    // to be called directly.
    virtual void onMsgHandlerSubscribed(bool /*added*/) {}
    virtual void onMsgHandlerUnsubscribed(bool /*removed*/) {}
    virtual void onMsgPTStatus(const CMsgPTStatus&) {}
    virtual void onMsgPTUserConfirmed(const CMsgPTUserConfirmed&) {}
    virtual void onMsgSewLoadAndInsertCombination(const CMsgSewLoadAndInsertCombination&) {}
    virtual void onMsgSewLoadCombinationAndReplacePattern(const CMsgSewLoadCombinationAndReplacePattern&) {}
    virtual void onMsgSewLoadNewCombination(const CMsgSewLoadNewCombination&) {}
    virtual void onMsgSewRemovePatternFromCombination(const CMsgSewRemovePatternFromCombination&) {}
    virtual void onMsgSewResetStitchSettings(const CMsgSewResetStitchSettings&) {}
    virtual void onMsgSewRewindToStart(const CMsgSewRewindToStart&) {}
    virtual void onMsgSewSaveCombination(const CMsgSewSaveCombination&) {}
    virtual void onMsgSewSaveStitchSettings(const CMsgSewSaveStitchSettings&) {}
    virtual void onMsgSewStitchSnapShot(const CMsgSewStitchSnapShot&) {}
    virtual void onMsgSimEncoderValueChanged(const CMsgSimEncoderValueChanged&) {}
    virtual void onMsgReserved2(const IMsg&) {}  // no message class calls it
    virtual void onMsgReserved3(const IMsg&) {}  // no message class calls it
    virtual void onMsgSimKeyPressed(const CMsgSimKeyPressed&) {}
    virtual void onMsgSimKeyReleased(const CMsgSimKeyReleased&) {}
    virtual void onMsgSrcCommand(const CMsgSrcCommand&) {}
    virtual void onMsgSrcResponse(const CMsgSrcResponse&) {}
    virtual void onMsgSystemInitialized(const CMsgSystemInitialized&) {}
    virtual void onMsgTerminateSystem(const CMsgTerminateSystem&) {}
    virtual void onMsgUIMessageBox(const CMsgUIMessageBox&) {}
    virtual void onMsgUIMessageBoxResult(const CMsgUIMessageBoxResult&) {}

    // The interface stores no switches; the implementer keeps them and answers isEnabled() from
    // them.
    virtual void enable(uint32_t type, bool on) = 0;
};

}  // namespace MSBI
