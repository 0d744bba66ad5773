/*
 * Implements copying and disposal for events, including those embedded in other objects.
 */
#include "framework/omevent.h"

OMEvent::OMEvent(int16_t id, IExfReactive* destination) : id_(id), destination_(destination) {}

OMEvent::OMEvent(const OMEvent& other)
    : IExfTimeout(),
      id_(other.id_),
      deleteAfterConsume_(other.deleteAfterConsume_),
      frameworkEvent_(other.frameworkEvent_),
      tag_(other.tag_),
      synchronous_(other.synchronous_),
      destination_(other.getDestination()) {}

OMEvent::~OMEvent() { setDestination(nullptr); }

// May destroy the event, so callers must not touch it afterwards; embedded events clear the flag
// first.
void OMEvent::release() {
    if (deleteAfterConsume_) delete this;
}
