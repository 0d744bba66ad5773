#include "seri/icollectionattribute.h"

#include "seri/istreamer.h"
#include "fatal/assertionfailed.h"

namespace SERI {

ICollectionAttribute::ICollectionAttribute(const std::string& name, int32_t size) : name_(name), size_(size) {
    TQX_CHECK(size >= 0);
}

void ICollectionAttribute::accept(IStreamer* streamer) {
    TQX_CHECK(streamer != nullptr);
    streamer->streamCollection(this);
}

}  // namespace SERI
