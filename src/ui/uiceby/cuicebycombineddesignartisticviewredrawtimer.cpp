/*
 * Holds back the artistic view until kDelayMs have passed since the latest restart, then marks it
 * ready and writes the combined design with its hoop outline as an SVG picture.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "uepi/icombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CArtisticViewRedrawTimer::CArtisticViewRedrawTimer(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::restart() {
    // The pending timeout is dropped first, so repeated calls keep postponing one single timeout.
    stop();
    startSingleShot(kDelayMs);
}

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::onMsgTimer(const MSGI::CMsgTimer&) { onTimeout(); }

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::onTimeout() {
    owner_->setArtisticViewReady(true);
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    std::unique_ptr<FSAI::IWriter> picture(files != nullptr ? files->openWriter(false, kPictureFile, true) : nullptr);
    CUICEbyModelHoop* hoop = owner_->getHoopModel();
    // Without a hoop model, writeSvg receives an empty outline.
    const UEPI::CStitchIteratorAccess outline =
        hoop != nullptr ? hoop->createOutlineStitches(30) : UEPI::CStitchIteratorAccess();
    if (UEPI::ICombinedDesign* combined = owner_->getCombinedDesign()) combined->writeSvg(picture.get(), outline);
}

}  // namespace UICEby
