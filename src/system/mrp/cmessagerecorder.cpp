#include "mrp/cmessagerecorder.h"

#include <algorithm>

#include "fsai/iabstractfactory.h"
#include "mrp/crecordedmessage.h"
#include "mrp/mrptrace.h"
#include "ossi/iosservicemgr.h"
#include "seri/ctextfileoutput.h"

namespace MRP {

namespace {

int64_t serviceTableClock() {
    int64_t stamp = 0;
    OSSI::getTimeStamp(stamp);
    return stamp;
}

}  // namespace

CMessageRecorder::CMessageRecorder(Clock clock) : clock_(clock != nullptr ? clock : &serviceTableClock) {}

CMessageRecorder::~CMessageRecorder() { complete(); }

int64_t CMessageRecorder::now() const { return clock_(); }

bool CMessageRecorder::isAllowedName(const std::string& fileName) {
    std::string path = fileName;
    FSAI::IAbstractFactory::toForwardSlashes(path);
    if (path.empty() || path.front() == '/') return false;
    const std::string last = path.substr(path.find_last_of('/') + 1);
    if (last.empty() || last == "." || last == "..") return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return !FSAI::IAbstractFactory::isOwnFile(fileName);
}

void CMessageRecorder::onMsgMRPRecordStart(const MRPI::CMsgMRPRecordStart& message) {
    const std::string& name = message.getFilename();
    if (isRecording()) {
        trace(TCSI::TL_WARNING, "Record start ignored, a recording runs already: " + name);
        return;
    }
    if (!isAllowedName(name)) {
        trace(TCSI::TL_ERROR,
              "Recording refused, the file is the program's own or outside the working folder: " + name);
        return;
    }
    auto output = std::make_unique<SERI::CTextFileOutput>(name, 0);
    if (!output->isGood()) {
        trace(TCSI::TL_ERROR, "Recording not started, the file cannot be created: " + name);
        return;
    }
    output_ = std::move(output);
    lastTimeStamp_ = now();
}

void CMessageRecorder::onMsgMRPRecordStop(const MRPI::CMsgMRPRecordStop&) {
    if (!isRecording()) {
        trace(TCSI::TL_WARNING, "Record stop ignored, no recording runs");
        return;
    }
    complete();
}

void CMessageRecorder::onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged& message) {
    if (!isRecording()) return;
    const int64_t stamp = now();
    const auto delayMs = static_cast<uint32_t>((stamp - lastTimeStamp_) / 1000);
    lastTimeStamp_ = stamp;
    // Writing names the attributes through describeAttributes, which reads and writes alike.
    CRecordedMessage entry(delayMs, const_cast<PDCI::CMsgPDCPointingStateChanged*>(&message));
    output_->streamComplexType(&entry);
}

void CMessageRecorder::complete() { output_.reset(); }

void CMessageRecorder::detach() {
    static_cast<PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver*>(this)->detachFromChannel();
    static_cast<MRPI::CMsgMRPRecordStart::CMsgMRPRecordStartReceiver*>(this)->detachFromChannel();
    static_cast<MRPI::CMsgMRPRecordStop::CMsgMRPRecordStopReceiver*>(this)->detachFromChannel();
    static_cast<PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver*>(this)->detachFromChannel();
    static_cast<PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver*>(this)->detachFromChannel();
}

}  // namespace MRP
