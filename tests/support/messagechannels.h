#pragma once
// One reset of every message class's channel. Every case of a program that
// contains the channels gets one before it starts and one after it ended
// (messagechannels.cpp); a case calls it itself only between steps of its own.
#include "msgi/cmsgchannelregistry.h"

namespace testsupport {

// Forgets what every message channel keeps (its keys and retained values), so
// that a test starts from channels as they are at start-up and gives back the
// retained messages' blocks. No object may hold a key's subscription or slot.
inline void resetMessageChannels() { MSGI::CMsgChannelRegistry::resetForTest(); }

}  // namespace testsupport
