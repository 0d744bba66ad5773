#pragma once
// The subsystem managers the entry creates, in life-cycle order.
#include <cstddef>

#include "symi/csubsystementry.h"

namespace APP {

using CSubSystemEntry = SYMI::CSubSystemEntry;

// The managers that exist in this build, in the start-up order (the table is
// generated from the packages' "<pkg>subsystem.h").
const CSubSystemEntry* getSubSystemEntries(std::size_t& count);

}  // namespace APP
