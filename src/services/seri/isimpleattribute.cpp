/*
 * The attribute hands itself to the streamer's method for simple attributes; the streamer must not
 * be null.
 */
#include "seri/isimpleattribute.h"

#include "seri/istreamer.h"
#include "tcsi/assertionfailed.h"

namespace SERI {

void ISimpleAttribute::accept(IStreamer* streamer) {
    TQX_CHECK(streamer != nullptr, "seri\\defaultconfig\\isimpleattribute");
    streamer->streamSimpleAttribute(this);
}

}  // namespace SERI
