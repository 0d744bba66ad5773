#pragma once
// The events of the needle-bar clutch: the triggered operations of its two
// statecharts, and the package's declared events (sent by nothing).
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "symi/cconfirmationtoken.h"

namespace NBCOM3 {

class toDisableNBC_CNeedleBarClutch_Event : public OMTypedEvent<toDisableNBC_CNeedleBarClutch_Event, 31000> {};
class toEnableNBC_CNeedleBarClutch_Event : public OMTypedEvent<toEnableNBC_CNeedleBarClutch_Event, 31001> {};
class toSetWinIn_CNeedleBarClutch_Event : public OMTypedEvent<toSetWinIn_CNeedleBarClutch_Event, 31002> {};
class toSetWinLeft_CNeedleBarClutch_Event : public OMTypedEvent<toSetWinLeft_CNeedleBarClutch_Event, 31003> {};
class toStateWinIn_CNeedleBarClutch_Event : public OMTypedEvent<toStateWinIn_CNeedleBarClutch_Event, 31004> {};
class toStateWinLeft_CNeedleBarClutch_Event : public OMTypedEvent<toStateWinLeft_CNeedleBarClutch_Event, 31005> {};
class toMagnetOff_CMagnetState_Event : public OMTypedEvent<toMagnetOff_CMagnetState_Event, 31000> {};
class toMagnetOn_CMagnetState_Event : public OMTypedEvent<toMagnetOn_CMagnetState_Event, 31001> {};

enum : int16_t {
    evNBCDeInit_id = 12401,
    evNBCDeclutch_id,
    evNBCClutch_id,
    evNBCOnDeclutchPosition_id,
    evNBCOnClutchPosition_id,
    evNBCMainDriveStopped_id,
    evNBCMainDriveMoved_id,
    evNBCDoDeclutchTriggered_id,
    evNBCDoClutchTriggered_id,
    evNBCOnNeedleBarClutchStateClutched_id,
    evNBCOnNeedleBarClutchStateDeclutched_id,
    evNBCTimeElapsed_id,
    evNBCDeclutchIsDisabled_id,
};

template <class Self, int16_t Id>
using NBCEvent = OMTypedEvent<Self, Id, MMU::CEventPool<8>>;

class evNBCDeInit : public NBCEvent<evNBCDeInit, evNBCDeInit_id> {
public:
    explicit evNBCDeInit(SYMI::CConfirmationTokenPtr token) : token(std::move(token)) {}
    SYMI::CConfirmationTokenPtr token;
};
class evNBCDeclutch : public NBCEvent<evNBCDeclutch, evNBCDeclutch_id> {};
class evNBCClutch : public NBCEvent<evNBCClutch, evNBCClutch_id> {};
class evNBCOnDeclutchPosition : public NBCEvent<evNBCOnDeclutchPosition, evNBCOnDeclutchPosition_id> {};
class evNBCOnClutchPosition : public NBCEvent<evNBCOnClutchPosition, evNBCOnClutchPosition_id> {};
class evNBCMainDriveStopped : public NBCEvent<evNBCMainDriveStopped, evNBCMainDriveStopped_id> {};
class evNBCMainDriveMoved : public NBCEvent<evNBCMainDriveMoved, evNBCMainDriveMoved_id> {};
class evNBCDoDeclutchTriggered : public NBCEvent<evNBCDoDeclutchTriggered, evNBCDoDeclutchTriggered_id> {};
class evNBCDoClutchTriggered : public NBCEvent<evNBCDoClutchTriggered, evNBCDoClutchTriggered_id> {};
class evNBCOnNeedleBarClutchStateClutched
    : public NBCEvent<evNBCOnNeedleBarClutchStateClutched, evNBCOnNeedleBarClutchStateClutched_id> {};
class evNBCOnNeedleBarClutchStateDeclutched
    : public NBCEvent<evNBCOnNeedleBarClutchStateDeclutched, evNBCOnNeedleBarClutchStateDeclutched_id> {};
class evNBCTimeElapsed : public NBCEvent<evNBCTimeElapsed, evNBCTimeElapsed_id> {};
class evNBCDeclutchIsDisabled : public NBCEvent<evNBCDeclutchIsDisabled, evNBCDeclutchIsDisabled_id> {};

// Classes no code sends: their pools are built all the same.
inline const bool kUnsentEventPools =
    prepareEventClasses<evNBCDeclutch, evNBCClutch, evNBCOnDeclutchPosition, evNBCOnClutchPosition,
                        evNBCMainDriveStopped, evNBCMainDriveMoved, evNBCDoDeclutchTriggered, evNBCDoClutchTriggered,
                        evNBCOnNeedleBarClutchStateClutched, evNBCOnNeedleBarClutchStateDeclutched, evNBCTimeElapsed,
                        evNBCDeclutchIsDisabled>();

}  // namespace NBCOM3
