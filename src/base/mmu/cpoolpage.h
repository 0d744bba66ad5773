#pragma once
// One page of a CPagedPool: up to 255 blocks whose free ones are chained
// through their first byte.
#include <cstddef>
#include <cstdint>

namespace MMU {

class CPoolPage {
public:
    void init(uint32_t blockSize, uint8_t blocks);
    void* allocate(uint32_t blockSize);
    // Takes up to count blocks in chain order into blocks; returns how many.
    // On a page just initialised the chain runs in block order and is not walked.
    uint32_t allocate(uint32_t blockSize, void** blocks, uint32_t count, bool initialised = false);
    void free(void* address, uint32_t blockSize);
    void releaseStorage();
    bool contains(const void* address, uint32_t blockSize, uint8_t blocks) const;

    uint8_t getFreeCount() const { return freeCount_; }
    unsigned char* getStorage() const { return storage_; }

private:
    uint8_t freeCount_ = 0;
    uint8_t firstFree_ = 0;
    unsigned char* storage_ = nullptr;
};

}  // namespace MMU
