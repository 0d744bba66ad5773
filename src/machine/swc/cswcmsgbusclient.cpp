#include "swc/cswcmsgbusclient.h"

#include "fatal/assertionfailed.h"

namespace SWC {

CSwcMsgBusClient::CSwcMsgBusClient(OMThread* thread) : MSBI::CMsgBusClient(thread) {}

CSwcMsgBusClient::~CSwcMsgBusClient() { TQX_CHECK(!msgBusAllowed_); }

bool CSwcMsgBusClient::startBehavior() { return MSBI::CMsgBusClient::startBehavior(); }

void CSwcMsgBusClient::disableMsgBusHandling() { busHandlingEnabled_ = false; }
void CSwcMsgBusClient::enableMsgBusHandling() { busHandlingEnabled_ = true; }
void CSwcMsgBusClient::allowMsgBus(uint16_t, uint16_t, bool) {}
void CSwcMsgBusClient::disallowMsgBus() {}
void CSwcMsgBusClient::forceNotification() {}
void CSwcMsgBusClient::notifyAbsoluteCoordsActive() {}
void CSwcMsgBusClient::notifyMachineStarted() {}
void CSwcMsgBusClient::notifyMachineStopped() {}
void CSwcMsgBusClient::setRecalculateMaxDifferenceCoords(bool) {}
void CSwcMsgBusClient::addChangedParameter(const MMU::CRcPtr<PARI::CParameter>&) {}
void CSwcMsgBusClient::addChangedParameter(const PARI::CParameter*) {}
void CSwcMsgBusClient::replaceChangedParameters(const PARI::IParameterSet&) {}
void CSwcMsgBusClient::onMsgSewLoadAndInsertCombination(MSBI::CMsgSewLoadAndInsertCombination*) {}
void CSwcMsgBusClient::onMsgSewLoadCombinationAndReplacePattern(MSBI::CMsgSewLoadCombinationAndReplacePattern*) {}
void CSwcMsgBusClient::onMsgSewRemovePatternFromCombination(MSBI::CMsgSewRemovePatternFromCombination*) {}
void CSwcMsgBusClient::onMsgSewResetStitchSettings(MSBI::CMsgSewResetStitchSettings*) {}
void CSwcMsgBusClient::onMsgSewRewindToStart(MSBI::CMsgSewRewindToStart*) {}
void CSwcMsgBusClient::onMsgSewSaveCombination(MSBI::CMsgSewSaveCombination*) {}
void CSwcMsgBusClient::onMsgSewSaveStitchSettings(MSBI::CMsgSewSaveStitchSettings*) {}
void CSwcMsgBusClient::onMsgSWCLoadNewCombination(SWCI::CMsgSWCLoadNewCombination*) {}
void CSwcMsgBusClient::onMsgPARResetParameterToFactory(PARI::CMsgPARResetParameterToFactory*) {}
void CSwcMsgBusClient::onMsgSewLoadNewCombination(SWCI::CMsgSWCLoadNewCombination*) {}
const char* CSwcMsgBusClient::getStateName() const { return chart_.getCurrentStateName("not started"); }

}  // namespace SWC
