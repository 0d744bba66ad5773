#pragma once
// A one-shot waitable answer: the caller passes it as the callback of one
// request, waits, then reads the result.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "plai/ireceivedatacb.h"

class OMOSEventFlag;

namespace PLAI {

class CAccessSynch : public IReceiveDataCB {
public:
    CAccessSynch();
    ~CAccessSynch() override;
    CAccessSynch(const CAccessSynch&) = delete;
    CAccessSynch& operator=(const CAccessSynch&) = delete;

    // Result 1 for an object, 2 for none.
    void onDataReceived(SERI::IComplexType* object) override;
    void onResult(int32_t result) override;
    // Waits for the answer without a time limit.
    void wait();
    bool isSuccessful() const { return result_.load() == eResultSuccess; }
    int32_t getResult() const { return result_.load(); }
    SERI::IComplexType* getData() const { return data_.load(); }

private:
    OMOSEventFlag* flag_;
    // Held while the answer is signalled, and by the destructor: the waiter may
    // wake and destroy the object before the signalling call has returned.
    std::mutex signalling_;
    std::atomic<SERI::IComplexType*> data_{nullptr};
    std::atomic<int32_t> result_{0};
};

}  // namespace PLAI
