#pragma once
// Reads datagrams from a context's channel, a 7-byte header and then its
// payload, and hands each payload to the open port it names. A header that
// states a length above the limit closes the connection before anything is
// allocated for it, as does a port that can hold no more of what the host
// sends; a short header or a length of 0 is skipped.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "spds/cspdreceiver.h"
#include "spds/spdslimits.h"

namespace SPDS {

class CSpdCommunicationChannelContext;

class CSpdCommunicationChannelReceiver : public OMReactive, public CSpdReceiver {
public:
    enum EState { eDisconnected, eReceiveHeader, eReceiveData };

    explicit CSpdCommunicationChannelReceiver(OMThread* thread);

    // Triggered operations, called by the context on this object's thread.
    void onCommunicationChannelConnected();
    void onCommunicationChannelDisconnected();
    void onCommunicationChannelReceived(int32_t count);

    void setContext(CSpdCommunicationChannelContext* context) { context_ = context; }
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(eDisconnected)); }

private:
    void receiveHeader();
    void checkHeader(int32_t count);
    void deliverPayload(int32_t count);

    uint8_t headerPort() const { return static_cast<uint8_t>(header_[0]); }
    uint32_t headerLength() const;

    CSpdCommunicationChannelContext* context_ = nullptr;
    char header_[kHeaderSize] = {};
    // The payload of the datagram being read; no datagram is larger.
    char data_[kMaxTunnelHeaderLength] = {};
    int32_t dataLength_ = 0;
    OMStatechartOf<CSpdCommunicationChannelReceiver> chart_{this, "CSpdCommunicationChannelReceiver"};
};

}  // namespace SPDS
