#include "seri/cscontext.h"

#include "seri/istreamer.h"
#include "tcsi/assertionfailed.h"

namespace SERI {

void CSContext::setStreamer(IStreamer* streamer) {
    TQX_CHECK(streamer != nullptr, "seri\\defaultconfig\\cscontext");
    streamer_ = streamer;
}

void CSContext::addCollection(ICollectionAttribute& attribute) {
    TQX_CHECK(streamer_ != nullptr, "seri\\defaultconfig\\cscontext");
    streamer_->streamCollection(&attribute);
}

void CSContext::addComplexAttribute(CComplexAttribute& attribute) {
    TQX_CHECK(streamer_ != nullptr, "seri\\defaultconfig\\cscontext");
    streamer_->streamComplexAttribute(&attribute);
}

void CSContext::addSimpleAttribute(ISimpleAttribute& attribute) {
    TQX_CHECK(streamer_ != nullptr, "seri\\defaultconfig\\cscontext");
    streamer_->streamSimpleAttribute(&attribute);
}

}  // namespace SERI
