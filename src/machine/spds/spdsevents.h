#pragma once
// The events of the serial protocol: records handed to a sender, the channel
// news a context queues to itself, and the events of the triggered operations
// by which a context steps its sender and receiver.
#include <cstdint>

#include "framework/omtypedevent.h"

namespace SPDS {

class CSpdDatagramm;

enum : int16_t {
    evSPDSend_id = 801,
    evSPDCommunicationChannelConnected_id = 802,
    evSPDCommunicationChannelDisconnected_id = 803,
    evSPDCommunicationChannelReceived_id = 804,
    evSPDCommunicationChannelSent_id = 805,
    evSPDCommunicationChannelTransmissionError_id = 806,
    // Triggered operations.
    onCommunicationChannelConnected_id = 31000,
    onCommunicationChannelDisconnected_id = 31001,
    onCommunicationChannelTransferred_id = 31002,
};

// Owns its datagram until the sender takes it, so a record whose event is
// never dispatched goes back to the pool.
class evSPDSend : public OMTypedEvent<evSPDSend, evSPDSend_id> {
public:
    explicit evSPDSend(CSpdDatagramm* datagram) : datagram(datagram) {}
    ~evSPDSend() override;
    CSpdDatagramm* take() {
        CSpdDatagramm* taken = datagram;
        datagram = nullptr;
        return taken;
    }
    CSpdDatagramm* datagram;
};

class evSPDCommunicationChannelConnected
    : public OMTypedEvent<evSPDCommunicationChannelConnected, evSPDCommunicationChannelConnected_id> {};

class evSPDCommunicationChannelDisconnected
    : public OMTypedEvent<evSPDCommunicationChannelDisconnected, evSPDCommunicationChannelDisconnected_id> {};

class evSPDCommunicationChannelReceived
    : public OMTypedEvent<evSPDCommunicationChannelReceived, evSPDCommunicationChannelReceived_id> {
public:
    explicit evSPDCommunicationChannelReceived(int32_t count) : count(count) {}
    int32_t count;
};

class evSPDCommunicationChannelSent
    : public OMTypedEvent<evSPDCommunicationChannelSent, evSPDCommunicationChannelSent_id> {
public:
    explicit evSPDCommunicationChannelSent(int32_t count) : count(count) {}
    int32_t count;
};

class evSPDCommunicationChannelTransmissionError
    : public OMTypedEvent<evSPDCommunicationChannelTransmissionError, evSPDCommunicationChannelTransmissionError_id> {};

// The events of the triggered operations, built on the caller's stack.
class onCommunicationChannelConnected_CSpdCommunicationChannelSender_Event
    : public OMTypedEvent<onCommunicationChannelConnected_CSpdCommunicationChannelSender_Event,
                          onCommunicationChannelConnected_id> {};

class onCommunicationChannelDisconnected_CSpdCommunicationChannelSender_Event
    : public OMTypedEvent<onCommunicationChannelDisconnected_CSpdCommunicationChannelSender_Event,
                          onCommunicationChannelDisconnected_id> {};

class onCommunicationChannelSent_CSpdCommunicationChannelSender_Event
    : public OMTypedEvent<onCommunicationChannelSent_CSpdCommunicationChannelSender_Event,
                          onCommunicationChannelTransferred_id> {
public:
    explicit onCommunicationChannelSent_CSpdCommunicationChannelSender_Event(int32_t count) : count(count) {}
    int32_t count;
};

class onCommunicationChannelConnected_CSpdCommunicationChannelReceiver_Event
    : public OMTypedEvent<onCommunicationChannelConnected_CSpdCommunicationChannelReceiver_Event,
                          onCommunicationChannelConnected_id> {};

class onCommunicationChannelDisconnected_CSpdCommunicationChannelReceiver_Event
    : public OMTypedEvent<onCommunicationChannelDisconnected_CSpdCommunicationChannelReceiver_Event,
                          onCommunicationChannelDisconnected_id> {};

class onCommunicationChannelReceived_CSpdCommunicationChannelReceiver_Event
    : public OMTypedEvent<onCommunicationChannelReceived_CSpdCommunicationChannelReceiver_Event,
                          onCommunicationChannelTransferred_id> {
public:
    explicit onCommunicationChannelReceived_CSpdCommunicationChannelReceiver_Event(int32_t count) : count(count) {}
    int32_t count;
};

}  // namespace SPDS
