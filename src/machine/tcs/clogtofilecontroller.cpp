#include "tcs/clogtofilecontroller.h"

#include <memory>
#include <set>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "tcs/clogfileenabler.h"
#include "tcs/cmsgtcsenablelogtofile.h"
#include "tcs/tcsevents.h"
#include "tcs/tcstrace.h"

namespace TCS {

CLogToFileController::CLogToFileController(OMThread* thread)
    : OMReactive(thread), enabler_(std::make_unique<CLogFileEnabler>(this)) {
    TQX_CHECK(thread != nullptr);
    using C = CLogToFileController;
    auto running = chart_.leaf("running");
    chart_.on<evTCSLogToFile>(running).action(
        [](C& o, evTCSLogToFile& e) { o.storeRow(std::move(e.fileName), std::move(e.row)); });
    setRootState(chart_.getRoot());
}

CLogToFileController::~CLogToFileController() = default;

void CLogToFileController::addRow(const char* fileName, std::string row) {
    auto* event = new evTCSLogToFile(fileName, std::move(row));
    if (!send(event)) delete event;
}

void CLogToFileController::setEnabled(const CMsgTCSEnableLogToFile& message) {
    enabled_.store(message.getEnable(), std::memory_order_relaxed);
}

void CLogToFileController::storeRow(std::string fileName, std::string row) {
    rows_.emplace_back(std::move(fileName), std::move(row));
    while (rows_.size() > kMaxRows) rows_.pop_front();
}

void CLogToFileController::onMsgTCSWriteLogToFile(const CMsgTCSWriteLogToFile& message) {
    writeLogFile(message.getFilePrefix(), message.getFileName());
}

void CLogToFileController::writeLogFile(const std::string& prefix, const std::string& fileName) {
    if (fileName.empty()) {
        std::set<std::string> names;
        for (const auto& row : rows_) names.insert(row.first);
        for (const std::string& name : names) writeLogFile(prefix, name);
        return;
    }
    std::string path = prefix.empty() ? "." : prefix;
    FSAI::IAbstractFactory::toForwardSlashes(path);
    if (path.back() != '/') path += '/';
    path += fileName;
    FSAI::IAbstractFactory::toForwardSlashes(path);

    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    std::unique_ptr<FSAI::IWriter> file;
    if (files != nullptr && !FSAI::IAbstractFactory::isOwnFile(path)) file.reset(files->openWriter(false, path, true));
    if (file == nullptr || !file->isGood()) {
        if (trace.isEnabled(TCSI::TL_ERROR)) trace(TCSI::TL_ERROR, "Failed to create LogFile: " + path);
        return;
    }
    for (auto row = rows_.begin(); row != rows_.end();) {
        if (row->first != fileName) {
            ++row;
            continue;
        }
        file->write(row->second.data(), static_cast<uint32_t>(row->second.size()));
        file->write("\r\n", 2);
        row = rows_.erase(row);
    }
}

}  // namespace TCS
