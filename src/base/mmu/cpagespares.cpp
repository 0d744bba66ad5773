#include "mmu/cpagespares.h"

#include <algorithm>

#include "fatal/assertionfailed.h"

namespace MMU {

CPageSpares::CPageSpares(uint32_t budgetBytes, uint32_t heldBudgetBytes)
    : budgetBytes_(budgetBytes), heldBudgetBytes_(std::max(budgetBytes, heldBudgetBytes)) {}

CPageSpares::~CPageSpares() { releaseAll(); }

CPageSpares& CPageSpares::instance() {
    // Never destroyed: pools give pages up while the process ends, after the closer ran.
    static auto* spares = new CPageSpares(kBudgetBytes, kHeldBudgetBytes);
    static struct Closer {
        ~Closer() { spares->releaseAll(true); }
    } closer;
    return *spares;
}

unsigned char* CPageSpares::take(uint32_t bytes) {
    TQX_CHECK(bytes != 0);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (holds_ != 0) takenBytes_ += bytes;
        if (unsigned char* storage = takeLocked(spares_, spareBytes_, bytes)) return storage;
        if (holds_ != 0)
            if (unsigned char* storage = takeLocked(reserve_, reserveBytes_, bytes)) return storage;
    }
    return new unsigned char[bytes];
}

unsigned char* CPageSpares::takeLocked(std::vector<Spare>& from, uint32_t& fromBytes, uint32_t bytes) {
    for (auto it = from.end(); it != from.begin();) {
        --it;
        if (it->bytes != bytes) continue;
        unsigned char* storage = it->storage;
        fromBytes -= bytes;
        from.erase(it);
        return storage;
    }
    return nullptr;
}

void CPageSpares::give(unsigned char* storage, uint32_t bytes) {
    if (storage == nullptr) return;
    std::vector<unsigned char*> gone;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (holds_ != 0) givenBytes_ += bytes;
        const uint32_t budget = budgetLocked();
        if (bytes <= budget) {
            trimLocked(budget - bytes, gone);
            spares_.push_back({storage, bytes});
            spareBytes_ += bytes;
            storage = nullptr;
        }
    }
    for (unsigned char* one : gone) delete[] one;
    delete[] storage;
}

void CPageSpares::releaseAll(bool close) {
    std::vector<Spare> gone;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        gone.swap(spares_);
        gone.insert(gone.end(), reserve_.begin(), reserve_.end());
        reserve_.clear();
        spareBytes_ = reserveBytes_ = 0;
        if (close) closed_ = true;
    }
    for (const Spare& spare : gone) delete[] spare.storage;
}

void CPageSpares::hold() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (holds_++ == 0) givenBytes_ = takenBytes_ = 0;
}

void CPageSpares::endHold() {
    std::vector<unsigned char*> gone;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        TQX_CHECK(holds_ != 0);
        if (--holds_ == 0) {
            const uint64_t left = givenBytes_ > takenBytes_ ? givenBytes_ - takenBytes_ : 0;
            keepLocked(closed_ ? 0 : static_cast<uint32_t>(std::clamp<uint64_t>(left, budgetBytes_, heldBudgetBytes_)),
                       gone);
        }
    }
    for (unsigned char* one : gone) delete[] one;
}

uint32_t CPageSpares::budgetLocked() const {
    if (closed_) return 0;
    return holds_ != 0 ? heldBudgetBytes_ : budgetBytes_;
}

void CPageSpares::trimLocked(uint32_t bytes, std::vector<unsigned char*>& gone) {
    std::size_t oldest = 0;
    for (; spareBytes_ > bytes; ++oldest) {
        spareBytes_ -= spares_[oldest].bytes;
        gone.push_back(spares_[oldest].storage);
    }
    spares_.erase(spares_.begin(), spares_.begin() + static_cast<std::ptrdiff_t>(oldest));
}

void CPageSpares::keepLocked(uint32_t bytes, std::vector<unsigned char*>& gone) {
    // Oldest first: the reserve, then the spares.
    std::vector<Spare> all;
    all.swap(reserve_);
    all.insert(all.end(), spares_.begin(), spares_.end());
    spares_.clear();
    uint64_t total = uint64_t{spareBytes_} + reserveBytes_;
    std::size_t first = 0;
    for (; total > bytes; ++first) {
        total -= all[first].bytes;
        gone.push_back(all[first].storage);
    }
    // The newest within the budget stay spares; the older ones make the reserve.
    std::size_t split = all.size();
    uint32_t spareBytes = 0;
    while (split > first && spareBytes + all[split - 1].bytes <= budgetBytes_) spareBytes += all[--split].bytes;
    reserve_.assign(all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(split));
    spares_.assign(all.begin() + static_cast<std::ptrdiff_t>(split), all.end());
    spareBytes_ = spareBytes;
    reserveBytes_ = static_cast<uint32_t>(total - spareBytes);
}

uint32_t CPageSpares::getBudgetBytes() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return budgetLocked();
}

uint32_t CPageSpares::getSpareBytes() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return spareBytes_ + reserveBytes_;
}

uint32_t CPageSpares::getReserveBytes() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return reserveBytes_;
}

uint32_t CPageSpares::getSpareCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return static_cast<uint32_t>(spares_.size() + reserve_.size());
}

}  // namespace MMU
