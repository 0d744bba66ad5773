/*
 * Holds an attribute's name pointer and lets the attribute hand itself to a streamer, which must
 * not be null.
 */
#include "seri/isimpleattribute.h"

#include "seri/istreamer.h"
#include "fatal/assertionfailed.h"

namespace SERI {

ISimpleAttribute::ISimpleAttribute(const char* name) : name_(name) {}

ISimpleAttribute::~ISimpleAttribute() = default;

void ISimpleAttribute::accept(IStreamer* streamer) {
    TQX_CHECK(streamer != nullptr);
    streamer->streamSimpleAttribute(this);
}

}  // namespace SERI
