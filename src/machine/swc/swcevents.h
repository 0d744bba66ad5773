/*
 * Defines the event types that drive the sewing statecharts, with their ids and payloads. An alias
 * binds an event class to its id and pool, and two small templates add a token or an integer for
 * the classes that need one; the rest carry nothing and tell the receiver all by their type. A
 * sender creates an event from its class's pool, and nrOfInstances() lets it see whether an
 * earlier one is still out. Ids must stay unique, so a new class needs a free one.
 */
#pragma once
// The events of the sewing controller's statecharts, ids 3201 to 3241, each
// class with a pool of 8 of its own. A guarded sender posts only while no
// event of the class exists (nrOfInstances is 0).
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "symi/cconfirmationtoken.h"

namespace SWC {

// Self is the event class itself, which gives the base its concrete type at compile time. Id is an
// int16_t, so ids must not exceed 32767.
template <class Self, int16_t Id>
using SWCEvent = OMTypedEvent<Self, Id, MMU::CEventPool<8>>;

// Events of the class taken from its pool and not yet given back.
template <class Event>
uint32_t nrOfInstances() {
    // The count covers events still queued as well as one being handled, since neither is back in
    // the pool. A sender that posts only at 0 therefore also skips posting while the previous
    // event is being worked on.
    return MMU::CEventPool<8>::pool<Event>().getUsedCount();
}

// Carries a copy of a life-cycle step's token; the step is confirmed when the
// last copy goes.
template <class Self, int16_t Id>
class SWCTokenEvent : public SWCEvent<Self, Id> {
public:
    // The name before the parenthesis is the member, the one inside it the parameter, which is
    // moved from. No extra copy of the token stays behind to delay the confirmation.
    explicit SWCTokenEvent(SYMI::CConfirmationTokenPtr token) : token(std::move(token)) {}
    // Lives as long as the event. A receiver that has to hold the step open beyond the handling of
    // the event must keep a copy of its own.
    SYMI::CConfirmationTokenPtr token;
};

// Carries one int.
template <class Self, int16_t Id>
class SWCIntEvent : public SWCEvent<Self, Id> {
public:
    // There is no default constructor, so an event of this kind cannot be made without its value.
    explicit SWCIntEvent(int32_t value) : value(value) {}
    int32_t value;
};

// Plain signal: the class adds no data, and deriving it from the alias with itself as argument is
// all it needs.
class evSWCStartFading : public SWCEvent<evSWCStartFading, 3201> {};
class evSWCCancelFading : public SWCEvent<evSWCCancelFading, 3202> {};
class evSWCStopPreselected : public SWCEvent<evSWCStopPreselected, 3203> {};
class evSWCStopTop : public SWCEvent<evSWCStopTop, 3204> {};
class evSWCStopBottom : public SWCEvent<evSWCStopBottom, 3205> {};
// The base constructor is inherited because the base cannot be built without a token; without the
// using line the class could not be created at all. The other token and integer events do the
// same.
class evSWCEnterSewingMode : public SWCTokenEvent<evSWCEnterSewingMode, 3206> {
public:
    using SWCTokenEvent::SWCTokenEvent;
};
class evSWCDoStart : public SWCEvent<evSWCDoStart, 3207> {};
class evSWCPrepareTerminate : public SWCTokenEvent<evSWCPrepareTerminate, 3208> {
public:
    using SWCTokenEvent::SWCTokenEvent;
};
// Stop signals exist separately for normal sewing, for function chain securing and for the foot
// controller back kick. They are distinct types with distinct ids, so one chart does not react to
// another's stop.
class evSWCStopPositionReached : public SWCEvent<evSWCStopPositionReached, 3209> {};
class evSWCEnterDQPSewingMode : public SWCTokenEvent<evSWCEnterDQPSewingMode, 3210> {
public:
    using SWCTokenEvent::SWCTokenEvent;
};
class evSWCEnterFreeHandSewing : public SWCTokenEvent<evSWCEnterFreeHandSewing, 3211> {
public:
    using SWCTokenEvent::SWCTokenEvent;
};
class evSWCEnterLengthControlMode : public SWCEvent<evSWCEnterLengthControlMode, 3212> {};
class evSWCLeaveLengthControlMode : public SWCEvent<evSWCLeaveLengthControlMode, 3213> {};
class evSWCEnterSewingManual : public SWCEvent<evSWCEnterSewingManual, 3214> {};
class evSWCEnterSewingLMS : public SWCEvent<evSWCEnterSewingLMS, 3215> {};
class evSWCEnterSewingStCnt : public SWCEvent<evSWCEnterSewingStCnt, 3216> {};
class evSwcExitRecordableSegment : public SWCEvent<evSwcExitRecordableSegment, 3217> {};
class evSwcEnterRecordableSegment : public SWCEvent<evSwcEnterRecordableSegment, 3218> {};
class evSWCDisableSnapshot : public SWCEvent<evSWCDisableSnapshot, 3219> {};
class evSWCEnableSnapshot : public SWCEvent<evSWCEnableSnapshot, 3220> {};
class evSWCTerminate : public SWCEvent<evSWCTerminate, 3221> {};
// value: the pattern index (-1: none)
class evSwcStartFunctionChainSecuring : public SWCIntEvent<evSwcStartFunctionChainSecuring, 3222> {
public:
    using SWCIntEvent::SWCIntEvent;
};
class evSwcCancelFunctionChainSecuring : public SWCEvent<evSwcCancelFunctionChainSecuring, 3223> {};
class evSwcFunctionChainSecuringSWCPartFinished : public SWCEvent<evSwcFunctionChainSecuringSWCPartFinished, 3224> {};
class evSwcFunctionChainStopPositionReached : public SWCEvent<evSwcFunctionChainStopPositionReached, 3225> {};
class evSwcFunctionChainMachineStopped : public SWCEvent<evSwcFunctionChainMachineStopped, 3226> {};
class evSWCEnterServiceBalanceAdjustmentMode : public SWCTokenEvent<evSWCEnterServiceBalanceAdjustmentMode, 3227> {
public:
    using SWCTokenEvent::SWCTokenEvent;
};
// value: the LED id
class evSWCPrimeFunctionChain : public SWCIntEvent<evSWCPrimeFunctionChain, 3228> {
public:
    using SWCIntEvent::SWCIntEvent;
};
class evSWCEnterEmbroideryMode : public SWCTokenEvent<evSWCEnterEmbroideryMode, 3229> {
public:
    using SWCTokenEvent::SWCTokenEvent;
};
class evSwcReCalculateMaxDifferenceCoords : public SWCEvent<evSwcReCalculateMaxDifferenceCoords, 3230> {};
class evSwcEnterAbsoluteCoordsActive : public SWCEvent<evSwcEnterAbsoluteCoordsActive, 3231> {};
// Carries three integers, so it derives from the alias directly and brings its own constructor.
// All three have the same type, so the compiler does not notice swapped arguments; the order is
// pattern, segment, action.
class evSwcReleaseRewind : public SWCEvent<evSwcReleaseRewind, 3232> {
public:
    evSwcReleaseRewind(int32_t pattern, int32_t segment, int32_t action)
        : pattern(pattern), segment(segment), action(action) {}
    int32_t pattern;
    int32_t segment;
    int32_t action;
};
class evSwcWaitForLmsPresserFootIsPossible : public SWCEvent<evSwcWaitForLmsPresserFootIsPossible, 3233> {};
class evSwcLmsPresserFootIsPossibleSignaled : public SWCEvent<evSwcLmsPresserFootIsPossibleSignaled, 3234> {};
class evSwcCancelFunctionChainFootControllerBackKick
    : public SWCEvent<evSwcCancelFunctionChainFootControllerBackKick, 3235> {};
class evSWCPrimeFunctionChainFootControllerBackKick
    : public SWCEvent<evSWCPrimeFunctionChainFootControllerBackKick, 3236> {};
class evSwcFunctionChainFootControllerBackKickMachineStopped
    : public SWCEvent<evSwcFunctionChainFootControllerBackKickMachineStopped, 3237> {};
// value: the pattern index (-1: none)
class evSwcStartFunctionChainFootControllerBackKick
    : public SWCIntEvent<evSwcStartFunctionChainFootControllerBackKick, 3238> {
public:
    using SWCIntEvent::SWCIntEvent;
};
class evSwcFunctionChainFootControllerBackKickSWCPartFinished
    : public SWCEvent<evSwcFunctionChainFootControllerBackKickSWCPartFinished, 3239> {};
class evSwcFunctionChainFootControllerBackKickStopPositionReached
    : public SWCEvent<evSwcFunctionChainFootControllerBackKickStopPositionReached, 3240> {};
class evSwcFunctionChainFootControllerBackKick : public SWCEvent<evSwcFunctionChainFootControllerBackKick, 3241> {};

// The mode changer's synchronous mode-change trigger.
class toSWCPrepareModeChange_CSwcModeChanger_Event
    : public OMTypedEvent<toSWCPrepareModeChange_CSwcModeChanger_Event, 31000> {
public:
    // Both modes are plain integers; run mode comes first, sub-mode second.
    toSWCPrepareModeChange_CSwcModeChanger_Event(int32_t runMode, int32_t subMode)
        : runMode(runMode), subMode(subMode) {}
    int32_t runMode;
    int32_t subMode;
};

// Classes no code sends: their pools are built all the same.
inline const bool kUnsentEventPools = prepareEventClasses<evSWCTerminate, evSWCPrimeFunctionChainFootControllerBackKick,
                                                          evSwcFunctionChainFootControllerBackKick>();

}  // namespace SWC
