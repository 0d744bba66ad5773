/*
 * Builds the contexts on the host channel, routes each open or close to the context whose ranges
 * hold the port number, and serves the control port. Control records arrive in onReceived; once
 * the host has sent the listen code, announce writes it a pair of 32-bit values, code and port
 * number, for an opened or closed port. The contexts are found through the CSpdContextHolder
 * singleton, so createContexts must have run before a port is opened or closed: a missing holder
 * is fatal there.
 */
#include "spds/cserialprotokollmgr.h"

#include <string>
#include <vector>

#include "fatal/assertionfailed.h"
#include "iopi/icommunicationchannel.h"
#include "iopi/iiopointmgr.h"
#include "spds/cprotokollport.h"
#include "spds/cspdcommunicationchannelcontext.h"
#include "spds/cspdcontextholder.h"
#include "spds/cspdreader.h"
#include "spds/spdstrace.h"

namespace SPDS {

void CSerialProtokollMGR::doCreateSubSystem() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    IOPI::ICommunicationChannel* channel = IOPI::ICommunicationChannel::fromIOPoint(points->getIOPoint(kChannelName));
    TQX_CHECK(channel != nullptr);
    createContexts(channel, getThread());
}

void CSerialProtokollMGR::createContexts(IOPI::ICommunicationChannel* channel, OMThread* thread) {
    CSpdContextHolder::create(channel, thread, this);
}

void CSerialProtokollMGR::doInitialize(SYMI::CConfirmationTokenPtr) {
    // The token's release acknowledges.
}

// A missing holder is accepted here, so terminating also works when the create phase never ran.
void CSerialProtokollMGR::doTerminate() {
    if (CSpdContextHolder* holder = CSpdContextHolder::getInstance()) holder->detachAll();
}

SPDI::IProtokollPort* CSerialProtokollMGR::openPort(uint8_t portNumber, SPDI::IProtokollCB* callback) {
    CSpdContextHolder* holder = CSpdContextHolder::getInstance();
    TQX_CHECK(holder != nullptr);
    // A context answers null for a number outside its ranges, so the search goes on; if no context
    // owns the number, the caller gets null. A number that is already open in the context asked is
    // fatal, not null.
    for (CSpdCommunicationChannelContext* context : holder->getContexts()) {
        if (CProtokollPort* port = context->openPort(portNumber, callback)) {
            announce(eCodeOpened, portNumber);
            return port;
        }
    }
    return nullptr;
}

void CSerialProtokollMGR::closePort(SPDI::IProtokollPort*& port) {
    CSpdContextHolder* holder = CSpdContextHolder::getInstance();
    TQX_CHECK(holder != nullptr && port != nullptr);
    const uint8_t portNumber = port->getPortNumber();
    for (CSpdCommunicationChannelContext* context : holder->getContexts()) {
        if (!context->ownsPort(portNumber)) continue;
        context->closePort(static_cast<CProtokollPort*>(port));
        announce(eCodeClosed, portNumber);
        return;
    }
    // Reached when no context's ranges hold the port's number.
    TQX_FATAL();
}

void CSerialProtokollMGR::announce(int32_t code, uint8_t portNumber) {
    if (!hostListening_.load()) return;
    CSpdContextHolder* holder = CSpdContextHolder::getInstance();
    CProtokollPort* control = holder != nullptr ? holder->getControlPort() : nullptr;
    if (control == nullptr) return;
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = control->getWriter();
    *writer << code << static_cast<int32_t>(portNumber);
}

void CSerialProtokollMGR::onReceived() {
    CSpdContextHolder* holder = CSpdContextHolder::getInstance();
    TQX_CHECK(holder != nullptr);
    MMU::CGenericRcPtr<BTI::ITypedReader> reader = holder->getControlPort()->getReader();
    TQX_CHECK(!reader.isNull());
    const int32_t length = static_cast<CSpdReader*>(reader.get())->getLength();
    // The code is an int32_t, so a record of 3 bytes is traced and dropped before anything is read
    // from it.
    if (length < 4) {
        trace(TCSI::TL_ERROR, "Control port: a record of " + std::to_string(length) + " bytes holds no code; ignored");
        return;
    }
    int32_t code = 0;
    *reader >> code;
    switch (code) {
        case eCodeListen: {
            // Set before the open ports are collected: a port opened at the same moment is then in
            // the list, announced by its opener, or both, but not missed. In the other order it
            // could fall between the two.
            hostListening_.store(true);
            std::vector<uint8_t> open;
            for (CSpdCommunicationChannelContext* context : holder->getContexts()) context->collectOpenPorts(open);
            for (uint8_t portNumber : open) announce(eCodeOpened, portNumber);
            break;
        }
        // The answer is the same code, without a port number.
        case eCodePing: {
            MMU::CGenericRcPtr<BTI::ITypedWriter> writer = holder->getControlPort()->getWriter();
            *writer << static_cast<int32_t>(eCodePing);
            break;
        }
        case eCodeAccepted:
            break;
        default:
            trace(TCSI::TL_ERROR, "Control port: unknown code " + std::to_string(code) + "; ignored");
            break;
    }
}

}  // namespace SPDS
