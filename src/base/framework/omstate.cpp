/*
 * Sends a trigger outwards along the parent links.
 */
#include "framework/omstate.h"

OMState::~OMState() { parent_ = nullptr; }

int OMState::handleTrigger() { return parent_ ? parent_->handleTrigger() : 0; }
