/*
 * Builds a pair of stacked contexts and keeps one instance of the whole in an atomic pointer.
 * "Main" runs over the given channel, one of its ports feeds the tunnel object, and "Monitor"
 * takes that tunnel as its channel. Set-up goes from the channel upwards, and teardown detaches
 * both contexts before it deletes anything.
 */
#include "spds/cspdcontextholder.h"

#include <atomic>

#include "fatal/assertionfailed.h"
#include "spds/ccommunicationchannelprotokollport.h"
#include "spds/cprotokollport.h"
#include "spds/cspdcommunicationchannelcontext.h"
#include "spds/cspdcommunicationchannelsender.h"
#include "spds/spdslimits.h"

namespace SPDS {

namespace {
std::atomic<CSpdContextHolder*> gHolder{nullptr};
}

CSpdContextHolder* CSpdContextHolder::create(IOPI::ICommunicationChannel* channel, OMThread* thread,
                                             SPDI::IProtokollCB* control) {
    TQX_CHECK(gHolder.load() == nullptr);
    auto* holder = new CSpdContextHolder(channel, thread, control);
    // Stored only after the constructor has returned, so getInstance answers null during set-up
    // and not a half-built holder.
    gHolder.store(holder);
    return holder;
}

CSpdContextHolder* CSpdContextHolder::getInstance() { return gHolder.load(); }

// The pointer is cleared before the delete starts, so getInstance already answers null while the
// destructor runs; deleting null does nothing.
void CSpdContextHolder::destroyInstance() { delete gHolder.exchange(nullptr); }

CSpdContextHolder::CSpdContextHolder(IOPI::ICommunicationChannel* channel, OMThread* thread,
                                     SPDI::IProtokollCB* control) {
    auto* main = new CSpdCommunicationChannelContext("Main", channel, thread);
    main->addRange(0, 79);
    // The gap from 80 to 88 belongs to "Monitor"; openPort on "Main" answers null for those
    // numbers.
    main->addRange(89, 255);
    // Datagrams that wait go to the host together (the tunnel's records must
    // keep one datagram each).
    main->getSender().setBatchLimit(kMainBatchBytes);
    contexts_.push_back(main);

    // The tunnel and its port need each other: the port takes the tunnel as its callback, then the
    // tunnel is given the port.
    tunnel_ = new CCommunicationChannelProtokollPort();
    tunnelPort_ = main->openPort(kTunnelPort, tunnel_);
    TQX_CHECK(tunnelPort_ != nullptr);
    tunnel_->setTunnelPort(tunnelPort_);

    auto* monitor = new CSpdCommunicationChannelContext("Monitor", tunnel_, thread);
    monitor->addRange(80, 88);
    contexts_.push_back(monitor);

    controlPort_ = main->openPort(kControlPort, control);
    TQX_CHECK(controlPort_ != nullptr);
}

CSpdContextHolder::~CSpdContextHolder() {
    detachAll();
    CSpdCommunicationChannelContext* main = contexts_[0];
    // "Monitor" has the tunnel as its channel, so it goes while the tunnel still exists.
    delete contexts_[1];
    main->closePort(controlPort_);
    main->closePort(tunnelPort_);
    delete controlPort_;
    delete tunnelPort_;
    delete tunnel_;
    delete main;
}

void CSpdContextHolder::detachAll() {
    for (CSpdCommunicationChannelContext* context : contexts_) context->detach();
}

}  // namespace SPDS
