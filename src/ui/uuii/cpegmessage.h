#pragma once
// One queued kit message of the UI thread: a node of the thread's list, taken
// from a pool of its own. A purged node stays in the list, no longer valid.
#include <cstddef>

#include "peg/pegrecords.h"

namespace UUII {

class CPegMessage {
public:
    static constexpr std::size_t kPoolBlocks = 500;

    // A sentinel: never valid.
    CPegMessage() = default;
    explicit CPegMessage(const peg::PegMessage& message) : valid(true), message(message) {}
    CPegMessage(const CPegMessage&) = delete;
    CPegMessage& operator=(const CPegMessage&) = delete;

    // Fatal for any size but the class's own.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    static std::size_t getFreeCount();

    // Places the node before the given one.
    void linkBefore(CPegMessage& successor);
    // Takes the node out of its list (nothing when it is in none).
    void unlink();

    CPegMessage* next = nullptr;
    CPegMessage** prevLink = nullptr;
    bool valid = false;
    peg::PegMessage message;
};

}  // namespace UUII
