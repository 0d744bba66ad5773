#pragma once
// The stored log: trace records collected in memory, written to "logData.log"
// in pieces of at least 1024 bytes, the full file moved to "logData.bak" at
// 131072 bytes; a sync record at every start and a tick record every five
// minutes once data came. Runs on the trace controller's thread; only
// postLogData is called from other threads.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bti/itypedwriter.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "platform/spinmutex.h"
#include "tcsi/ctracelogentry.h"

namespace FSAI {
class IWriter;
}

namespace TCS {

class CTraceSourceAdmin;

class CLogController : public OMReactive {
public:
    static constexpr const char* kCurrentFile = "logData.log";
    static constexpr const char* kBackupFile = "logData.bak";
    static constexpr const char* kSyncMarker = "+-*lOgSyNc*-+";
    static constexpr int32_t kMarkerLength = 13;
    static constexpr std::size_t kFlushSize = 1024;
    static constexpr int32_t kRotationSize = 131072;
    static constexpr int32_t kTickMs = 300000;

    // Fatal without admin or thread.
    CLogController(CTraceSourceAdmin* admin, OMThread* thread);
    // Writes what is left in the buffer and closes the file.
    ~CLogController() override;

    // The record "Assertion failed! (<file>:<line>)" of that thread, then flush.
    void logAssertion(uint32_t threadId, const char* file, int32_t line);
    // Writes the buffer to the current file, then rotates when due.
    void flush();
    // Queues whole records for the log, from any thread. They wait in the
    // inbox; an event wakes the controller for the first data (the ticks
    // start) and when the records waiting complete a piece to write. The
    // controller also takes the inbox before every flush, snapshot, dump, tick
    // and assertion record, so the file holds what it would hold with an event
    // per record. The inbox is dropped when the event is refused.
    void postLogData(const char* bytes, std::size_t length);
    void postLogData(const std::string& bytes) { postLogData(bytes.data(), bytes.size()); }
    // Appends the decoded records of the backup, then of the current file.
    void getSnapshot(std::vector<TCSI::CTraceLogEntry>& entries);
    // Writes the bytes of the backup, then of the current file, raw into the writer.
    void dumpTo(BTI::ITypedWriter& writer);

    // The entries of one file's bytes.
    static void decode(const std::string& bytes, const CTraceSourceAdmin& admin,
                       std::vector<TCSI::CTraceLogEntry>& entries);

    // Bytes of records taken into the log so far.
    uint64_t getTakenBytes() const { return takenBytes_.load(); }

    bool isIdle() const { return idle_->isActive(); }
    bool isLogging() const { return logging_->isActive(); }
    // The current file is open (false after it could not be opened).
    bool hasFile() const { return file_ != nullptr; }

private:
    void start();
    void append(const std::string& bytes);
    // Appends the records waiting in the inbox to the log buffer.
    void takeInbox();
    void takeLogData();
    void appendTick();
    void rotateIfDue();
    void openCurrent();
    void closeCurrent();
    bool writeToFile(const std::string& bytes);
    // Writes the log buffer, then the bytes given, to the current file.
    void writeBuffer(const std::string& more = std::string());
    // One record of source "TCS" built into a string.
    std::string record(int32_t level, int32_t category, const char* text) const;

    // What the posting threads touch for every record lies on cache lines of
    // its own, apart from what the controller changes while they post.
    static constexpr std::size_t kLine = 64;
    // Held only for a copy into the inbox or its swap: spun for before sleeping.
    alignas(kLine) platform::SpinMutex inboxLock_;
    std::string inbox_;
    // Under inboxLock_: an event is on its way; the first data was posted.
    bool posted_ = false;
    bool dataPosted_ = false;
    // The log buffer's size for the posting threads' test.
    alignas(kLine) std::atomic<std::size_t> buffered_{0};
    alignas(kLine) std::atomic<uint64_t> takenBytes_{0};
    CTraceSourceAdmin* admin_;
    std::string buffer_;
    // The inbox taken, kept for its capacity.
    std::string taken_;
    std::string tick_;
    std::unique_ptr<FSAI::IWriter> file_;
    // The current file's size while it is open.
    int64_t fileSize_ = 0;
    // The file failed once: no stored log from then on (warned once).
    bool broken_ = false;

    OMStatechartOf<CLogController> chart_{this, "CLogController"};
    OMChartState* idle_;
    OMChartState* logging_;
};

}  // namespace TCS
