#pragma once
// Runs "NestedCommands" while holding the numbered lock "Id"; "LockTimeoutMs"
// above 0 bounds the wait for the lock (not the run of the nested command).
#include <cstdint>

#include "cmdi/ccmdlockmanager.h"
#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CMDI {

class CCmdLock : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdLock";
    static void registerCreator();

    CCmdLock() = default;
    // Withdraws the request from its lock, then deletes it and the nested command.
    ~CCmdLock() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Without "NestedCommands" fails with "No NestedCommands!".
    void execute() override;
    void prepare() override;
    // Cancels the nested command and withdraws the request.
    void onCancel() override;
    void attachChildren() override;
    // The lock was not obtained in time: the request leaves the queue.
    void onTimeout() override;

    OMThread* getThread() const override;
    void onFailed() override;
    void onSuccessful() override;

    // The request's thread, on its grant: starts the nested command when the
    // command still runs and holds the lock.
    void onLockObtained();
    // Takes the request out of its queue; the next request obtains the lock.
    void releaseLock();

private:
    void end(bool successful);

    int32_t id_ = 0;
    int32_t lockTimeoutMs_ = 0;
    SERI::IComplexType* nested_ = nullptr;
    CCmdLockManager::CCmdLockItem* request_ = nullptr;
    // The queue the request was handed to in this execution, or null.
    CCmdLockManager::CLockQueue* queue_ = nullptr;
    bool nestedStarted_ = false;
};

}  // namespace CMDI
