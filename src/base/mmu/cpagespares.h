#pragma once
// The storage of pages that pools gave up, kept for their next new pages so
// that a pool that empties and fills again (the widgets of a screen built
// anew) does not ask the heap for its pages each time. One store serves every
// pool of the process and holds at most its budget of bytes: a page given up
// beyond it pushes the oldest spares back to the heap. While a hold is open
// (a screen's tree released and the next one built) the larger held budget
// applies, so that the old tree's pages make the new one's; when the last hold
// ends, the spares beyond the budget go back to the heap, but for a reserve of
// what the old tree gave beyond what the new one took (within the held budget):
// it serves only the next hold, so that the old screen coming back finds its
// pages, while the store at rest behaves as without it; the next last end sets
// it again. A spare serves a page of exactly its size; its bytes are left as they
// were. Spares stay counted in the global allocation while they are kept. Any
// thread; one lock.
#include <cstdint>
#include <mutex>
#include <vector>

namespace MMU {

class CPageSpares {
public:
    static constexpr uint32_t kBudgetBytes = 256 * 1024;
    // Room for the pages of a whole screen's widget tree.
    static constexpr uint32_t kHeldBudgetBytes = 2 * 1024 * 1024;

    explicit CPageSpares(uint32_t budgetBytes) : CPageSpares(budgetBytes, budgetBytes) {}
    // The held budget is at least the budget.
    CPageSpares(uint32_t budgetBytes, uint32_t heldBudgetBytes);
    // Gives every spare back.
    ~CPageSpares();
    CPageSpares(const CPageSpares&) = delete;
    CPageSpares& operator=(const CPageSpares&) = delete;

    // The process's store (kBudgetBytes, kHeldBudgetBytes while held). It gives its spares back
    // when the process ends and keeps none after that.
    static CPageSpares& instance();

    // Storage of that many bytes (not 0): the newest spare of that size, or new from the heap.
    unsigned char* take(uint32_t bytes);
    // Keeps storage of that many bytes that take or new[] gave out; null is ignored.
    void give(unsigned char* storage, uint32_t bytes);
    // Gives every spare back to the heap; with close, the store keeps none from then on.
    void releaseAll(bool close = false);

    // Holds nest: the held budget applies until as many ends as holds. The last end keeps as many
    // bytes as were given beyond those taken since the first hold (at least the budget, at most the
    // held budget), with the reserve before it, the oldest going to the heap first: the newest
    // within the budget stay spares, the rest make the reserve, which only takes while held draw
    // from. An end without a hold is fatal.
    void hold();
    void endHold();

    // The budget that applies now.
    uint32_t getBudgetBytes() const;
    uint32_t getSpareBytes() const;  // the reserve's too
    uint32_t getReserveBytes() const;
    uint32_t getSpareCount() const;

private:
    struct Spare {
        unsigned char* storage;
        uint32_t bytes;
    };

    uint32_t budgetLocked() const;
    static unsigned char* takeLocked(std::vector<Spare>& from, uint32_t& fromBytes, uint32_t bytes);
    // The reserve and the spares within that many bytes, as the last end leaves them.
    void keepLocked(uint32_t bytes, std::vector<unsigned char*>& gone);
    // The oldest spares out until at most that many bytes stay; their storage goes to gone.
    void trimLocked(uint32_t bytes, std::vector<unsigned char*>& gone);

    mutable std::mutex mutex_;
    uint32_t budgetBytes_;
    uint32_t heldBudgetBytes_;
    uint32_t holds_ = 0;
    // Since the first of the open holds.
    uint64_t givenBytes_ = 0;
    uint64_t takenBytes_ = 0;
    bool closed_ = false;
    uint32_t spareBytes_ = 0;
    std::vector<Spare> spares_;  // oldest first
    uint32_t reserveBytes_ = 0;
    std::vector<Spare> reserve_;  // oldest first
};

}  // namespace MMU
