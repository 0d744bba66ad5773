#include "uiceby/cuicebycombineddesign.h"

#include "pari/cparameter.h"
#include "pcc/ccatalognode.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/iuepmgr.h"
#include "uicutil/pictureparameter.h"
#include "uif/cuifbitmapdrawer.h"
#include "uif/cuifpanel.h"

namespace UICEby {

namespace {

int32_t gThumbnailWidth = 110;
int32_t gThumbnailHeight = 110;

}  // namespace

void CUICEbyCombinedDesign::setThumbnailSize(int32_t width, int32_t height) {
    gThumbnailWidth = width;
    gThumbnailHeight = height;
}
int32_t CUICEbyCombinedDesign::getThumbnailWidth() { return gThumbnailWidth; }
int32_t CUICEbyCombinedDesign::getThumbnailHeight() { return gThumbnailHeight; }

MMU::CRcPtr<PARI::CParameter> CUICEbyCombinedDesign::createThumbnail(int32_t width, int32_t height,
                                                                     UEPI::IDesign* design, bool bmp) {
    if (width == 0) width = gThumbnailWidth;
    if (height == 0) height = gThumbnailHeight;
    peg::PegScreen* screen = peg::getPegScreen();
    if (design == nullptr) design = combined_;
    if (screen == nullptr || width <= 0 || height <= 0 || width > UIF::CUIFBitmapDrawer::kMaxSize ||
        height > UIF::CUIFBitmapDrawer::kMaxSize) {
        return {};
    }
    const UEPI::CUepRect extent = design != nullptr ? design->getExtent(true) : UEPI::CUepRect();
    CViewMapping mapping;
    mapping.fit(extent.xMin, extent.yMax, extent.xMax, extent.yMin, 1, 1, width - 2, height - 2, true);
    UIF::CUIFPanel panel(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 0);
    peg::PegBitmap* bitmap = screen->createBitmap(width, height, true);
    if (bitmap == nullptr) return {};
    screen->beginDrawToBitmap(&panel, bitmap);
    {
        UIF::CUIFBitmapDrawer pixels(bitmap);
        for (int32_t row = 0; row < pixels.height(); ++row) {
            for (int32_t col = 0; col < pixels.width(); ++col) pixels.at(col, row) = 0xFFFFFF;
        }
    }
    if (design != nullptr) {
        UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
        for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next()) {
            drawStopLayer(&panel, mapping, layer, true, bitmap);
        }
    }
    screen->endDrawToBitmap(bitmap);
    MMU::CRcPtr<PARI::CParameter> picture =
        UICUtil::pictureParameter(static_cast<uint16_t>(kThumbnailParameter), bitmap, bmp);
    screen->freeBitmap(bitmap);
    return picture;
}

MMU::CRcPtr<PARI::CParameter> CUICEbyCombinedDesign::createFileThumbnail(MMU::CRcPtr<SDDI::CDeviceCatalogReader> source,
                                                                         MMU::CRcPtr<PCC::CCatalogNode> entry,
                                                                         int32_t width, int32_t height, bool bmp) {
    UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance();
    if (engine == nullptr) return {};
    std::unique_ptr<UEPI::ICombinedDesign> temporary(engine->createCombinedDesign());
    if (temporary == nullptr || temporary->loadAndAddDesign(source, entry, -1) == nullptr) return {};
    return createThumbnail(width, height, temporary.get(), bmp);
}

}  // namespace UICEby
