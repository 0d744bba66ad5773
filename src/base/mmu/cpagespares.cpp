#include "mmu/cpagespares.h"

#include "fatal/assertionfailed.h"

namespace MMU {

CPageSpares::CPageSpares(uint32_t budgetBytes) : budgetBytes_(budgetBytes) {}

CPageSpares::~CPageSpares() { releaseAll(); }

CPageSpares& CPageSpares::instance() {
    // Never destroyed: pools give pages up while the process ends, after the closer ran.
    static auto* spares = new CPageSpares(kBudgetBytes);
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
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (bytes <= budgetBytes_) {
            std::size_t oldest = 0;
            for (; spareBytes_ + bytes > budgetBytes_; ++oldest) {
                spareBytes_ -= spares_[oldest].bytes;
                delete[] spares_[oldest].storage;
            }
            spares_.erase(spares_.begin(), spares_.begin() + static_cast<std::ptrdiff_t>(oldest));
            spares_.push_back({storage, bytes});
            spareBytes_ += bytes;
            return;
        }
    }
    delete[] storage;
}

void CPageSpares::releaseAll(bool close) {
    std::vector<Spare> gone;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        gone.swap(spares_);
        spareBytes_ = 0;
        if (close) budgetBytes_ = 0;
    }
    for (const Spare& spare : gone) delete[] spare.storage;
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
