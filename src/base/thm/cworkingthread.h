#pragma once
// A framework thread made for one owner; taken over by the next owner when its owner leaves.
#include <cstdint>
#include <list>
#include <string>

#include "thmi/iworkingthread.h"

namespace THMI {
class IThreadOwner;
}

namespace THM {

class CConfigurationItem;

class CWorkingThread : public THMI::IWorkingThread {
public:
    // Makes and starts an OMThread with the owner's name and the item's settings.
    CWorkingThread(THMI::IThreadOwner* owner, const CConfigurationItem& item);
    ~CWorkingThread() override;  // fatal while owners remain; the OMThread is not deleted

    std::string getName() const override { return name_; }
    uint32_t getThreadId() const override;
    int32_t getPriority() const override { return win32Level_; }
    OMThread* getThread() const override { return thread_; }

    void addOwner(THMI::IThreadOwner* owner, const CConfigurationItem& item);
    void removeOwner(THMI::IThreadOwner* owner);
    bool hasOwner() const { return !owners_.empty(); }
    const std::list<THMI::IThreadOwner*>& getOwners() const { return owners_; }

private:
    void updateName();

    bool shareable_ = false;
    std::string name_;
    int32_t win32Level_ = 0;
    OMThread* thread_ = nullptr;
    std::list<THMI::IThreadOwner*> owners_;
};

}  // namespace THM
