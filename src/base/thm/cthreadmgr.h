#pragma once
// Gives every thread owner its framework thread and knows every thread by its OS id.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "platform/recursivemutex.h"

class OMThread;

namespace BTI {
class ITypedWriter;
}
namespace THMI {
class IThreadOwner;
class IWorkingThread;
}  // namespace THMI

namespace THM {

class CConfigurationItem;
class CWorkingThread;

class CThreadMgr {
public:
    static constexpr const char* kConfigurationFile = "ThreadOwnerData.xml";

    static void createInstance();   // fatal when it exists
    static CThreadMgr* instance();  // fatal when none
    static CThreadMgr* findInstance();
    static void destroyInstance();  // fatal when none

    void registerThreadOwner(THMI::IThreadOwner* owner);
    void unregisterThreadOwner(THMI::IThreadOwner* owner);
    void recordThread(OMThread* thread, const char* name);
    void nameCurrentThread(const char* name);

    OMThread* getThreadById(uint32_t osThreadId);
    OMThread* getCurrentThread();  // fatal for unknown threads and the main thread
    CConfigurationItem* findConfigurationItem(const std::string& ownerName);
    CConfigurationItem* getConfigurationItem(THMI::IThreadOwner* owner);
    std::string getThreadName(uint32_t osThreadId);
    int32_t getThreadPriority(uint32_t osThreadId);  // Win32 level; fatal without entry
    std::list<THMI::IWorkingThread*> getWorkingThreadsUpTo(uint32_t level);
    bool reportUnconfiguredOwners(std::string& text);
    void dumpThreads(BTI::ITypedWriter& writer);

    bool isConfigurationLoaded() const { return configurationLoaded_; }

private:
    CThreadMgr();
    ~CThreadMgr();
    void loadConfiguration();
    CConfigurationItem* defaultItem(const std::string& name, uint32_t priority, uint32_t stackSize);

    platform::RecursiveMutex lock_;
    bool configurationLoaded_ = false;
    std::map<uint32_t, std::string> threadNames_;
    std::map<uint32_t, OMThread*> threads_;
    std::map<std::string, CConfigurationItem*> configuration_;
    std::map<uint32_t, CWorkingThread*> workingThreads_;
};

}  // namespace THM
