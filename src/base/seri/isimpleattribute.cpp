#include "seri/isimpleattribute.h"

#include "seri/istreamer.h"
#include "fatal/assertionfailed.h"

namespace SERI {

void ISimpleAttribute::accept(IStreamer* streamer) {
    TQX_CHECK(streamer != nullptr);
    streamer->streamSimpleAttribute(this);
}

}  // namespace SERI
