/*
 * Defines the messages that the stitch regulator's objects post to each other. Each class ties its
 * id and pool to the typed event base through one alias, and carries its arguments as public
 * members that the receiver reads directly. Many have no arguments, and their type is the whole
 * message. Nothing here dispatches or checks values: the constructors store what they are given,
 * and some also switch off deletion after dispatch.
 */
#pragma once
// The events of the stitch regulator, ids 8201 to 8242 in table order, each from
// a pool of its own (8 events; 16 for the stream errors, 32 for the prepare-terminate). Pointer arguments are
// borrowed; a token argument holds a share of its phase token until the event
// goes. The stream completions and errors are created once by their owner and
// posted again: they are not deleted after dispatch.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

// Forward declarations are enough, as the events hold only pointers to these types and never call
// or delete them.
class CDqpCommand;
class IDQPFootCB;
class IModeCB;

// The underlying type matches the Id parameter of TASLEvent. The suffix keeps each id apart from
// the class of the same name. Values are written out, so a new event is given the next free number
// and leaves the others as they are.
enum : int16_t {
    evASLStartSewing_id = 8201,
    evASLStopSewing_id = 8202,
    evASLOnStreamReceived_id = 8203,
    evASLOnStreamSent_id = 8204,
    evASLRead_id = 8205,
    evASLWrite_id = 8206,
    evASLOnCommandExecuted_id = 8207,
    evASLExecuteCommand_id = 8208,
    evASLAddToCmdList_id = 8209,
    evASLDoPrepareTerminate_id = 8210,
    evASLCommandDone_id = 8211,
    evASLCommandFailed_id = 8212,
    evASLModeIs_id = 8213,
    evASLCommandTimeout_id = 8214,
    evASLApplicationStarted_id = 8215,
    evASLOnRunToPositionDone_id = 8216,
    evASLFabricNotMoved_id = 8217,
    evASLTestDqpSensor_id = 8218,
    evASLDoPrepareModeChange_id = 8219,
    evASLResolutionIs_id = 8220,
    evASLxyDataIs_id = 8221,
    evASLDoStopTestDqpSensor_id = 8222,
    evASLOnCommandTimeout_id = 8223,
    evASLOnCommandFailed_id = 8224,
    evASLLedIsOn_id = 8225,
    evASLDownloadIsNecessary_id = 8226,
    evASLDoStart_id = 8227,
    evASLdoStartDownload_id = 8228,
    evASLStartDQPTest_id = 8229,
    evASLDoEnterStitchRegulatorMode_id = 8230,
    evASLMainDriveBlocked_id = 8231,
    evASLStreamErrorOccurred_id = 8232,
    evASLResetUartDevice_id = 8233,
    evASLGetMode_id = 8234,
    evASLSetSecuringStitches_id = 8235,
    evASLTimeElapsed_id = 8236,
    evASLOnCommandCancelled_id = 8237,
    evASLCheckResult_id = 8238,
    evASLDownloadFailed_id = 8239,
    evASLSystemModeChanged_id = 8240,
    evASLDoCalibrate_id = 8241,
    evASLDoStop_id = 8242,
};

// Self and Id make each event's base a distinct class even where Blocks is the same. Blocks only
// needs naming where 8 events are too few.
template <class Self, int16_t Id, uint16_t Blocks = 8>
using TASLEvent = OMTypedEvent<Self, Id, MMU::CEventPool<Blocks>>;

class evASLStartSewing : public TASLEvent<evASLStartSewing, evASLStartSewing_id> {
public:
    // Parameter and member share a name: outside the parentheses it is the member, inside them the
    // parameter. The other events with arguments do the same.
    explicit evASLStartSewing(bool enableDqpSwitchOff) : enableDqpSwitchOff(enableDqpSwitchOff) {}
    bool enableDqpSwitchOff;
};
class evASLStopSewing : public TASLEvent<evASLStopSewing, evASLStopSewing_id> {};
class evASLOnStreamReceived : public TASLEvent<evASLOnStreamReceived, evASLOnStreamReceived_id> {
public:
    // With the flag left on, the first dispatch would delete the object and its owner would post a
    // dangling pointer the next time.
    evASLOnStreamReceived() { setDeleteAfterConsume(false); }
};
// A class of its own beside the received one, so that a finished write and a finished read are
// told apart by id even when both are waiting.
class evASLOnStreamSent : public TASLEvent<evASLOnStreamSent, evASLOnStreamSent_id> {
public:
    evASLOnStreamSent() { setDeleteAfterConsume(false); }
};
// The buffer is lent for writing: the poster keeps at least length bytes alive until the receiver
// is done with them, which can be later than the return from posting.
class evASLRead : public TASLEvent<evASLRead, evASLRead_id> {
public:
    evASLRead(char* buffer, int32_t length) : buffer(buffer), length(length) {}
    char* buffer;
    int32_t length;
};
// The data is not copied into the event, so a local array of the poster could be gone by the time
// of dispatch. The length is given separately, so the data may contain zero bytes.
class evASLWrite : public TASLEvent<evASLWrite, evASLWrite_id> {
public:
    evASLWrite(const char* data, int32_t length) : data(data), length(length) {}
    const char* data;
    int32_t length;
};
class evASLOnCommandExecuted : public TASLEvent<evASLOnCommandExecuted, evASLOnCommandExecuted_id> {};
// The callback travels with the command, so the receiver needs no table of who asked. Deleting the
// event frees neither, and both must outlive its handling.
class evASLExecuteCommand : public TASLEvent<evASLExecuteCommand, evASLExecuteCommand_id> {
public:
    evASLExecuteCommand(CDqpCommand* command, IDQPFootCB* callback) : command(command), callback(callback) {}
    CDqpCommand* command;
    IDQPFootCB* callback;
};
// Same arguments as evASLExecuteCommand; only the id tells the receiver that the command is meant
// for the list.
class evASLAddToCmdList : public TASLEvent<evASLAddToCmdList, evASLAddToCmdList_id> {
public:
    evASLAddToCmdList(CDqpCommand* command, IDQPFootCB* callback) : command(command), callback(callback) {}
    CDqpCommand* command;
    IDQPFootCB* callback;
};
// A prepare-terminate in the regulated sewing sub-mode reaches twelve objects at once:
// the pool stays above its low mark.
class evASLDoPrepareTerminate : public TASLEvent<evASLDoPrepareTerminate, evASLDoPrepareTerminate_id, 32> {
public:
    // The default is an empty token, so the event can also be posted where no phase waits for it;
    // a receiver has to allow for that.
    explicit evASLDoPrepareTerminate(SYMI::CConfirmationTokenPtr token = SYMI::CConfirmationTokenPtr())
        : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};
// Carries no command, and neither do evASLCommandFailed and evASLCommandTimeout: the receiver must
// know from its own state which command is meant.
class evASLCommandDone : public TASLEvent<evASLCommandDone, evASLCommandDone_id> {};
class evASLCommandFailed : public TASLEvent<evASLCommandFailed, evASLCommandFailed_id> {};
// The mode is handed over as the bare character, without a check against known modes.
class evASLModeIs : public TASLEvent<evASLModeIs, evASLModeIs_id> {
public:
    explicit evASLModeIs(char mode) : mode(mode) {}
    char mode;
};
class evASLCommandTimeout : public TASLEvent<evASLCommandTimeout, evASLCommandTimeout_id> {};
class evASLApplicationStarted : public TASLEvent<evASLApplicationStarted, evASLApplicationStarted_id> {};
class evASLOnRunToPositionDone : public TASLEvent<evASLOnRunToPositionDone, evASLOnRunToPositionDone_id> {};
class evASLFabricNotMoved : public TASLEvent<evASLFabricNotMoved, evASLFabricNotMoved_id> {};
class evASLTestDqpSensor : public TASLEvent<evASLTestDqpSensor, evASLTestDqpSensor_id> {
public:
    // The event's share ends with the event. A receiver that has to keep the phase open beyond its
    // handler takes a copy of the token.
    explicit evASLTestDqpSensor(SYMI::CConfirmationTokenPtr token = SYMI::CConfirmationTokenPtr()) : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};
class evASLDoPrepareModeChange : public TASLEvent<evASLDoPrepareModeChange, evASLDoPrepareModeChange_id> {
public:
    explicit evASLDoPrepareModeChange(SYMI::CConfirmationTokenPtr token = SYMI::CConfirmationTokenPtr())
        : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};
class evASLResolutionIs : public TASLEvent<evASLResolutionIs, evASLResolutionIs_id> {
public:
    explicit evASLResolutionIs(float resolution) : resolution(resolution) {}
    float resolution;
};
// Both axes travel in one event, so a receiver cannot pair the x of one reading with the y of
// another. The two arguments have the same type, so swapping them would compile without complaint.
class evASLxyDataIs : public TASLEvent<evASLxyDataIs, evASLxyDataIs_id> {
public:
    evASLxyDataIs(int32_t xIncrements, int32_t yIncrements) : xIncrements(xIncrements), yIncrements(yIncrements) {}
    int32_t xIncrements;
    int32_t yIncrements;
};
// Has a token separate from that of evASLTestDqpSensor, so starting and stopping the test can be
// confirmed independently.
class evASLDoStopTestDqpSensor : public TASLEvent<evASLDoStopTestDqpSensor, evASLDoStopTestDqpSensor_id> {
public:
    explicit evASLDoStopTestDqpSensor(SYMI::CConfirmationTokenPtr token = SYMI::CConfirmationTokenPtr())
        : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};
// Unlike evASLCommandTimeout, this one names the command and its callback; the two are easily
// confused when a handler is added.
class evASLOnCommandTimeout : public TASLEvent<evASLOnCommandTimeout, evASLOnCommandTimeout_id> {
public:
    evASLOnCommandTimeout(CDqpCommand* command, IDQPFootCB* callback) : command(command), callback(callback) {}
    CDqpCommand* command;
    IDQPFootCB* callback;
};
// The counterpart of evASLCommandFailed with the command and callback attached, laid out like
// evASLOnCommandTimeout.
class evASLOnCommandFailed : public TASLEvent<evASLOnCommandFailed, evASLOnCommandFailed_id> {
public:
    evASLOnCommandFailed(CDqpCommand* command, IDQPFootCB* callback) : command(command), callback(callback) {}
    CDqpCommand* command;
    IDQPFootCB* callback;
};
class evASLLedIsOn : public TASLEvent<evASLLedIsOn, evASLLedIsOn_id> {
public:
    explicit evASLLedIsOn(bool ledIsOn) : ledIsOn(ledIsOn) {}
    bool ledIsOn;
};
class evASLDownloadIsNecessary : public TASLEvent<evASLDownloadIsNecessary, evASLDownloadIsNecessary_id> {};
class evASLDoStart : public TASLEvent<evASLDoStart, evASLDoStart_id> {};
// The lower-case "do" belongs to the name, in the id as well as in the class.
class evASLdoStartDownload : public TASLEvent<evASLdoStartDownload, evASLdoStartDownload_id> {};
class evASLStartDQPTest : public TASLEvent<evASLStartDQPTest, evASLStartDQPTest_id> {};
class evASLDoEnterStitchRegulatorMode
    : public TASLEvent<evASLDoEnterStitchRegulatorMode, evASLDoEnterStitchRegulatorMode_id> {
public:
    explicit evASLDoEnterStitchRegulatorMode(SYMI::CConfirmationTokenPtr token = SYMI::CConfirmationTokenPtr())
        : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};
class evASLMainDriveBlocked : public TASLEvent<evASLMainDriveBlocked, evASLMainDriveBlocked_id> {};
// An object kept for reposting occupies its pool block for as long as it lives, so objects made in
// advance for several error kinds reduce what the 16 blocks have left.
class evASLStreamErrorOccurred : public TASLEvent<evASLStreamErrorOccurred, evASLStreamErrorOccurred_id, 16> {
public:
    explicit evASLStreamErrorOccurred(int32_t errorKind) : errorKind(errorKind) { setDeleteAfterConsume(false); }
    int32_t errorKind;
};
class evASLResetUartDevice : public TASLEvent<evASLResetUartDevice, evASLResetUartDevice_id> {};
// The requester is borrowed and travels with the question, so it must still exist when the event
// is handled.
class evASLGetMode : public TASLEvent<evASLGetMode, evASLGetMode_id> {
public:
    explicit evASLGetMode(IModeCB* requester) : requester(requester) {}
    IModeCB* requester;
};
class evASLSetSecuringStitches : public TASLEvent<evASLSetSecuringStitches, evASLSetSecuringStitches_id> {};
class evASLTimeElapsed : public TASLEvent<evASLTimeElapsed, evASLTimeElapsed_id> {};
// Carries no command, unlike the timeout and failure events with "On" in their names.
class evASLOnCommandCancelled : public TASLEvent<evASLOnCommandCancelled, evASLOnCommandCancelled_id> {};
class evASLCheckResult : public TASLEvent<evASLCheckResult, evASLCheckResult_id> {};
class evASLDownloadFailed : public TASLEvent<evASLDownloadFailed, evASLDownloadFailed_id> {};
class evASLSystemModeChanged : public TASLEvent<evASLSystemModeChanged, evASLSystemModeChanged_id> {};
class evASLDoCalibrate : public TASLEvent<evASLDoCalibrate, evASLDoCalibrate_id> {};
class evASLDoStop : public TASLEvent<evASLDoStop, evASLDoStop_id> {};

}  // namespace ASL
