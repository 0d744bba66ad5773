/*
 * Forwards each attribute by address to the streamer given to setStreamer, which has to be called
 * before the first add call. The streamer is only pointed to and not deleted here, so it must
 * outlive its use.
 */
#include "seri/cscontext.h"

#include "seri/istreamer.h"
#include "fatal/assertionfailed.h"

namespace SERI {

void CSContext::setStreamer(IStreamer* streamer) {
    TQX_CHECK(streamer != nullptr);
    streamer_ = streamer;
}

void CSContext::addCollection(ICollectionAttribute& attribute) {
    TQX_CHECK(streamer_ != nullptr);
    streamer_->streamCollection(&attribute);
}

void CSContext::addComplexAttribute(CComplexAttribute& attribute) {
    TQX_CHECK(streamer_ != nullptr);
    streamer_->streamComplexAttribute(&attribute);
}

void CSContext::addSimpleAttribute(ISimpleAttribute& attribute) {
    TQX_CHECK(streamer_ != nullptr);
    streamer_->streamSimpleAttribute(&attribute);
}

}  // namespace SERI
