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
        for (auto it = spares_.end(); it != spares_.begin();) {
            --it;
            if (it->bytes != bytes) continue;
            unsigned char* storage = it->storage;
            spareBytes_ -= bytes;
            spares_.erase(it);
            return storage;
        }
    }
    return new unsigned char[bytes];
}

void CPageSpares::give(unsigned char* storage, uint32_t bytes) {
    if (storage == nullptr) return;
    std::vector<unsigned char*> gone;
    {
        std::lock_guard<std::mutex> guard(mutex_);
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
        spareBytes_ = 0;
        if (close) closed_ = true;
    }
    for (const Spare& spare : gone) delete[] spare.storage;
}

void CPageSpares::hold() {
    std::lock_guard<std::mutex> guard(mutex_);
    ++holds_;
}

void CPageSpares::endHold() {
    std::vector<unsigned char*> gone;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        TQX_CHECK(holds_ != 0);
        if (--holds_ == 0) trimLocked(budgetLocked(), gone);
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

uint32_t CPageSpares::getBudgetBytes() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return budgetLocked();
}

uint32_t CPageSpares::getSpareBytes() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return spareBytes_;
}

uint32_t CPageSpares::getSpareCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return static_cast<uint32_t>(spares_.size());
}

}  // namespace MMU
