#include "uiceby/cuicebycombineddesign.h"

#include <string>
#include <vector>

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
#include "uif/iuiffontprovider.h"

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

namespace {

// A picture of the size on white, drawn by draw(panel, bitmap) and carried as the thumbnail
// parameter; empty when the size is out of range or no bitmap can be had.
template <class Draw>
MMU::CRcPtr<PARI::CParameter> drawnThumbnail(int32_t width, int32_t height, bool bmp, const Draw& draw) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr || width <= 0 || height <= 0 || width > UIF::CUIFBitmapDrawer::kMaxSize ||
        height > UIF::CUIFBitmapDrawer::kMaxSize) {
        return {};
    }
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
    draw(&panel, bitmap);
    screen->endDrawToBitmap(bitmap);
    MMU::CRcPtr<PARI::CParameter> picture =
        UICUtil::pictureParameter(static_cast<uint16_t>(CUICEbyCombinedDesign::kThumbnailParameter), bitmap, bmp);
    screen->freeBitmap(bitmap);
    return picture;
}

// The words in dark lines centred on the picture, broken for its width.
void drawWords(peg::PegThing* target, int32_t width, int32_t height, const std::string& words) {
    peg::PegScreen* screen = peg::getPegScreen();
    const peg::PegFont* font = UIF::getFont(3);
    int32_t wide = width - 8;
    int32_t high = 0;
    std::vector<std::string> lines;
    if (!UIF::wrapText(words.c_str(), font, wide, high, lines)) lines = {words};
    const int32_t lineHeight = screen->textHeight("A", font);
    const int32_t top = (height - lineHeight * static_cast<int32_t>(lines.size())) / 2;
    peg::PegColourSet colour;
    colour.foreground = 0x1C2C3C;
    screen->beginDraw(target);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t left = (width - screen->textWidth(lines[i].c_str(), font, -1)) / 2;
        screen->drawText(target, peg::PegPoint::of(left, int64_t{top} + static_cast<int64_t>(i) * lineHeight),
                         lines[i].c_str(), colour, font, -1);
    }
    screen->endDraw();
}

}  // namespace

MMU::CRcPtr<PARI::CParameter> CUICEbyCombinedDesign::createThumbnail(int32_t width, int32_t height,
                                                                     UEPI::IDesign* design, bool bmp) {
    if (width == 0) width = gThumbnailWidth;
    if (height == 0) height = gThumbnailHeight;
    if (design == nullptr) design = combined_;
    const UEPI::CUepRect extent = design != nullptr ? design->getExtent(true) : UEPI::CUepRect();
    CViewMapping mapping;
    mapping.fit(extent.xMin, extent.yMax, extent.xMax, extent.yMin, 1, 1, width - 2, height - 2, true);
    return drawnThumbnail(width, height, bmp, [&](peg::PegThing* panel, peg::PegBitmap* bitmap) {
        if (design == nullptr) return;
        UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
        for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next()) {
            drawStopLayer(panel, mapping, layer, true, bitmap);
        }
    });
}

MMU::CRcPtr<PARI::CParameter> CUICEbyCombinedDesign::createFileThumbnail(MMU::CRcPtr<SDDI::CDeviceCatalogReader> source,
                                                                         MMU::CRcPtr<PCC::CCatalogNode> entry,
                                                                         int32_t width, int32_t height, bool bmp) {
    UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance();
    if (engine == nullptr) return {};
    std::unique_ptr<UEPI::ICombinedDesign> temporary(engine->createCombinedDesign());
    if (temporary == nullptr) return {};
    if (temporary->loadAndAddDesign(source, entry, -1) != nullptr)
        return createThumbnail(width, height, temporary.get(), bmp);
    // A design refused at the limit says why in its picture's place, as its notice does.
    if (temporary->refusalsAtTheLimit() == 0) return {};
    if (width == 0) width = gThumbnailWidth;
    if (height == 0) height = gThumbnailHeight;
    const std::string words = refusalHeadline(temporary->lastRefusalForColours());
    return drawnThumbnail(width, height, bmp,
                          [&](peg::PegThing* panel, peg::PegBitmap*) { drawWords(panel, width, height, words); });
}

}  // namespace UICEby
