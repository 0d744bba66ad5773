#pragma once
// Log to file: rows of text for named data logs, kept in memory (the newest
// 6000) and written to their files on CMsgTCSWriteLogToFile. Runs on the trace
// controller's thread; addRow and isEnabled are called from any thread.
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "tcs/cmsgtcswritelogtofile.h"

namespace TCS {

class CLogFileEnabler;
class CMsgTCSEnableLogToFile;

class CLogToFileController : public OMReactive, public CMsgTCSWriteLogToFile::CMsgTCSWriteLogToFileReceiver {
public:
    static constexpr std::size_t kMaxRows = 6000;

    // Built on the thread given: its message receivers are bound to it.
    explicit CLogToFileController(OMThread* thread);
    ~CLogToFileController() override;

    // Queues one row, from any thread; dropped when refused.
    void addRow(const char* fileName, std::string row);
    bool isEnabled() const { return enabled_.load(std::memory_order_relaxed); }
    virtual void setEnabled(const CMsgTCSEnableLogToFile& message);

    void onMsgTCSWriteLogToFile(const CMsgTCSWriteLogToFile& message) override;
    // Writes the rows of that name (every name when empty, in ascending order)
    // to "<prefix>/<name>", replacing the file; the rows stay stored when it
    // cannot be created or names one of the program's own files.
    void writeLogFile(const std::string& prefix, const std::string& fileName);

    std::size_t getRowCount() const { return rows_.size(); }

private:
    void storeRow(std::string fileName, std::string row);

    std::atomic<bool> enabled_{false};
    std::list<std::pair<std::string, std::string>> rows_;
    std::unique_ptr<CLogFileEnabler> enabler_;

    OMStatechartOf<CLogToFileController> chart_{this, "CLogToFileController"};
};

}  // namespace TCS
