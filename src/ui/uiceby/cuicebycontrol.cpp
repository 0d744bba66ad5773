#include "uiceby/cuicebycontrol.h"

#include <memory>

#include "ebyi/cebystitches.h"
#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "msbi/cmsgebyloadstitchdata.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"
#include "thm/cthreadmgr.h"
#include "thmi/iwinthread.h"
#include "uepi/icombineddesign.h"
#include "uepi/istitchiterator.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebyevents.h"
#include "uiceby/uicebytrace.h"

namespace UICEby {

namespace {

MSBI::IMsgBus* findBus() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

// One record per reported move; a stop or the end closes the layer.
MMU::CRcPtr<EBYI::CEbyStitches> stitchListOf(UEPI::ICombinedDesign& design) {
    MMU::CRcPtr<EBYI::CEbyStitches> list(new EBYI::CEbyStitches());
    UEPI::CStitchIteratorAccess stitches = design.getStitchIterator();
    unsigned char dx = 0;
    unsigned char dy = 0;
    int code = 0;
    int32_t layer = 0;
    int32_t first = 0;
    int32_t index = 0;
    while (stitches.get() != nullptr && stitches->nextWithFlags(&dx, &dy, &code)) {
        list->addStitch(EBYI::CEbyStitches::CStitch(static_cast<int8_t>(dx), static_cast<int8_t>(dy),
                                                    static_cast<uint8_t>(code), layer));
        if (code == 2 || code == 3) {
            EBYI::CEbyStitches::CLayer record;
            record.firstStitch = first;
            record.lastStitch = index;
            list->addLayer(record);
            ++layer;
            first = index + 1;
        }
        ++index;
    }
    return list;
}

}  // namespace

CUICEbyControl::CUICEbyControl(OMThread* thread) : MSBI::CMsgBusClient(thread) {
    using Chart = OMStatechartOf<MSBI::CMsgBusClient>;
    chart_.on<evUICEbyStart>(Chart::State(this, chart_.find("Listening"))).action([](MSBI::CMsgBusClient& client) {
        static_cast<CUICEbyControl&>(client).createModels();
    });
}

CUICEbyControl::~CUICEbyControl() {
    disconnect();
    if (design_ != nullptr) {
        design_->terminate();
        delete design_;
    }
    if (hoop_ != nullptr) {
        hoop_->terminate();
        delete hoop_;
    }
}

void CUICEbyControl::createModels() {
    if (design_ != nullptr) return;
    // The combined design first, then the hoop model, which follows the
    // module's hoop status on this thread; no UI host runs their charts yet.
    design_ = new CUICEbyCombinedDesign();
    design_->create();
    hoop_ = new CUICEbyModelHoop(nullptr);
    hoop_->create();
    design_->setHoopModel(hoop_);
    design_->isStarted();
}

void CUICEbyControl::connect() {
    if (isSubscribed() || findBus() == nullptr) return;
    THMI::IWinThread* ui = THMI::IWinThread::findInstance();
    THM::CThreadMgr* threads = THM::CThreadMgr::findInstance();
    if (owner_.findThread() == nullptr && ui != nullptr && threads != nullptr &&
        ui->getThread() == OMReactive::getThread()) {
        threads->registerThreadOwner(&owner_);
    }
    // The engine makes its combined design here, before the UI thread's models ask for it.
    if (UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance()) engine->setRecalculationThread(OMReactive::getThread());
    if (!started_) {
        started_ = startBehavior();
        if (started_) OMReactive::post(new evUICEbyStart());
    }
    enable(MSBI::CMsgEbyLoadStitchData::TYPE, true);
    subscribe(1);
}

void CUICEbyControl::disconnect() {
    if (isSubscribed() && findBus() != nullptr) unsubscribe();
    if (UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance()) engine->setRecalculationThread(nullptr);
}

void CUICEbyControl::onMsgEbyLoadStitchData(MSBI::CMsgEbyLoadStitchData* message) {
    UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance();
    if (engine == nullptr) return;
    UEPI::ICombinedDesign* combined = engine->getCombinedDesign();
    combined->clear();
    UEPI::IDesign* design = combined->loadAndAddDesign(message->getReader(), message->getCatalogNode(), 0);
    const bool empty = design == nullptr || design->getStitchIterator()->getCount() == 0;
    if (empty) {
        trace(TCSI::TL_ERROR, "CUICEbyControl::onLoadStitchData: the design could not be loaded");
        return;
    }
    combined->recalculateStitches(nullptr);
    CMsgEBYStitchDataSender::send(stitchListOf(*combined));

    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    std::unique_ptr<FSAI::IWriter> picture(files != nullptr ? files->openWriter(false, kPictureFile, true) : nullptr);
    if (!combined->writeSvg(picture.get(), UEPI::CStitchIteratorAccess())) {
        trace(TCSI::TL_ERROR, "CUICEbyControl::onLoadStitchData: EBYDesign.svg could not be written");
    }
}

}  // namespace UICEby
