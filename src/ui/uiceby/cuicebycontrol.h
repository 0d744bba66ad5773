#pragma once
// The embroidery screen's control as far as loading goes: a design file that
// arrives over the message bus is read into the engine's current combined
// design, its stitch list goes to the machine-side design, and its picture is
// written as "EBYDesign.svg". It also holds the combined design and the hoop
// model that the embroidery sub-application is to create: both are made on
// its thread once it is connected, the combined design bound to the engine's
// combination and given the hoop model. Runs on the UI thread.
#include "ebyi/cmsgebystitchdata.h"
#include "msbi/cmsgbusclient.h"
#include "thmi/ithreadowner.h"

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyModelHoop;

class CUICEbyControl : public MSBI::CMsgBusClient, public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender {
public:
    static constexpr const char* kPictureFile = "EBYDesign.svg";

    // Bound to the UI thread; built there or on the start-up thread.
    explicit CUICEbyControl(OMThread* thread);
    ~CUICEbyControl() override;

    const char* getName() override { return "CUICEbyControl"; }
    // Once the bus exists: takes bus type 2 with priority 1 and hands the
    // control's thread to the pattern engine; later calls do nothing. Bound to
    // the UI thread, it registers as that thread's owner, so that the thread
    // manager knows the thread its messages are sent from.
    void connect();
    // Leaves the bus and takes the thread back from the engine.
    void disconnect();

    void onMsgEbyLoadStitchData(MSBI::CMsgEbyLoadStitchData* message) override;

    // Made on the control's thread after connect; null before.
    CUICEbyCombinedDesign* getCombinedDesign() const { return design_; }
    CUICEbyModelHoop* getHoopModel() const { return hoop_; }

private:
    class CUIThreadOwner : public THMI::IThreadOwner {
    public:
        const char* getName() const override { return "UICEby"; }
        bool needsWinThread() const override { return true; }
        uint32_t getDefaultPriority() const override { return 30; }
    };

    void createModels();

    CUIThreadOwner owner_;
    bool started_ = false;
    CUICEbyCombinedDesign* design_ = nullptr;
    CUICEbyModelHoop* hoop_ = nullptr;
};

}  // namespace UICEby
