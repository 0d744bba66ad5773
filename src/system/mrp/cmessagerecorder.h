#pragma once
// Records the pointer input into a file while a recording runs: each pointing
// message with the milliseconds since the one before (the first since the
// start). Started and stopped by messages; runs on the thread that built it.
// It takes the emulator's item messages too, for the ids it is subscribed to,
// and leaves them out of the recording.
#include <cstdint>
#include <memory>
#include <string>

#include "mrpi/cmsgmrprecordstart.h"
#include "mrpi/cmsgmrprecordstop.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeitemvaluechanged.h"

namespace SERI {
class CTextFileOutput;
}

namespace MRP {

class CMessageRecorder : public PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver,
                         public MRPI::CMsgMRPRecordStart::CMsgMRPRecordStartReceiver,
                         public MRPI::CMsgMRPRecordStop::CMsgMRPRecordStopReceiver,
                         public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
                         public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver {
public:
    // Microseconds of a monotonic clock.
    using Clock = int64_t (*)();

    // Binds its receivers to the calling thread.
    explicit CMessageRecorder(Clock clock = nullptr);
    // Completes an open recording.
    ~CMessageRecorder() override;

    void onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged& message) override;
    void onMsgMRPRecordStart(const MRPI::CMsgMRPRecordStart& message) override;
    void onMsgMRPRecordStop(const MRPI::CMsgMRPRecordStop& message) override;
    // Not recorded.
    void onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged&) override {}
    void onMsgPFEChangeItemValue(const PFEI::CMsgPFEChangeItemValue&) override {}

    bool isRecording() const { return output_ != nullptr; }
    // Completes and closes an open recording.
    void complete();
    // Takes every receiver off its channel: nothing more is delivered.
    void detach();

    // False for a name that would write over one of the program's own files
    // or lead out of the working folder.
    static bool isAllowedName(const std::string& fileName);

private:
    int64_t now() const;

    Clock clock_;
    std::unique_ptr<SERI::CTextFileOutput> output_;
    int64_t lastTimeStamp_ = 0;
};

}  // namespace MRP
