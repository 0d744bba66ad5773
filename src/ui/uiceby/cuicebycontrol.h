#pragma once
// The embroidery screen's control as far as loading goes: a design file that
// arrives over the message bus is read into the engine's current combined
// design, its stitch list goes to the machine-side design, and its picture is
// written as "EBYDesign.svg". Runs on the UI thread.
#include "ebyi/cmsgebystitchdata.h"
#include "msbi/cmsgbusclient.h"

namespace UICEby {

class CUICEbyControl : public MSBI::CMsgBusClient, public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender {
public:
    static constexpr const char* kPictureFile = "EBYDesign.svg";

    // Bound to the UI thread; built there or on the start-up thread.
    explicit CUICEbyControl(OMThread* thread);
    ~CUICEbyControl() override;

    const char* getName() override { return "CUICEbyControl"; }
    // Once the bus exists: takes bus type 2 with priority 1 and hands the
    // control's thread to the pattern engine; later calls do nothing.
    void connect();
    // Leaves the bus and takes the thread back from the engine.
    void disconnect();

    void onMsgEbyLoadStitchData(MSBI::CMsgEbyLoadStitchData* message) override;

private:
    bool started_ = false;
};

}  // namespace UICEby
