#include "uiceby/cuicebycombineddesign.h"

#include <cstring>

#include "fsai/iabstractfactory.h"
#include "seri/ctextfileinput.h"
#include "seri/ctextfileoutput.h"
#include "seri/textfilemode.h"

#include "uepi/idesign.h"
#include "uiceby/cbitmapcache.h"
#include "uiceby/uicebytrace.h"
#include "uif/uifscreen.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/ithreaddata.h"
#include "uepi/stitchfunction.h"

namespace UICEby {

namespace {

bool contains(const char* text, const char* part) { return text != nullptr && std::strstr(text, part) != nullptr; }

bool containsAny(const char* text, const char* a, const char* b, const char* c = nullptr) {
    return contains(text, a) || contains(text, b) || (c != nullptr && contains(text, c));
}

// The layer counts as looping when one of its first ten stitches is a looping stitch.
constexpr int kLoopingStitchesLooked = 10;

bool startsWithLooping(UEPI::IStopLayer* layer) {
    UEPI::CStitchIteratorAccess stitches = layer->getStitchIterator();
    if (stitches.get() == nullptr) return false;
    stitches->reset();
    for (int i = 0; i < kLoopingStitchesLooked; ++i) {
        UEPI::IStitchCoord* stitch = stitches->next();
        if (stitch == nullptr) return false;
        if (stitch->getFunction() == UEPI::eFunction_Looping) return true;
    }
    return false;
}

}  // namespace

CUICEbyCombinedDesign::CCachedDrawing::~CCachedDrawing() { gEbyBitmapCache.release(bitmap_); }

peg::PegBitmap* CUICEbyCombinedDesign::CCachedDrawing::prepare(const peg::PegRectangle& area, CViewMapping& mapping) {
    gEbyBitmapCache.release(bitmap_);
    bitmap_ = gEbyBitmapCache.acquire(area);
    mapping_.assign(mapping);
    mapping.setScreenCentreX(mapping.getScreenCentreX() - area.left);
    mapping.setScreenCentreY(mapping.getScreenCentreY() - area.top);
    return bitmap_;
}

void CUICEbyCombinedDesign::CCachedDrawing::draw(peg::PegThing* thing, const peg::PegRectangle* area) const {
    if (area == nullptr || bitmap_ == nullptr) return;
    UIF::screenDrawBitmap(thing, peg::PegPoint{area->left, area->top}.packed(), bitmap_, false);
}

bool CUICEbyCombinedDesign::CCachedDrawing::matches(const peg::PegRectangle* area, const CViewMapping& mapping) const {
    if (bitmap_ == nullptr || area == nullptr) return false;
    const int32_t width = int32_t{area->right} - area->left + 1;
    const int32_t height = int32_t{area->bottom} - area->top + 1;
    return bitmap_->width == width && bitmap_->height == height && mapping_.isEqual(mapping);
}

bool CUICEbyCombinedDesign::writeSnapshotPlacement(const std::string& path, const CSnapshotPlacement& placement) {
    SERI::CTextFileOutput output(path, SERI::kFileModeXmlEnvironment);
    if (!output.isGood()) return false;
    output.writeLong(kSnapshotPlacementVersion);
    output.writeLong(placement.hoop);
    output.writeLong(placement.x);
    output.writeLong(placement.y);
    output.writeLong(placement.basting);
    output.flush();
    return output.isGood();
}

bool CUICEbyCombinedDesign::readSnapshotPlacement(const std::string& path, CSnapshotPlacement& placement) {
    SERI::CTextFileInput input(path, SERI::kFileModeXmlEnvironment);
    if (!input.isGood()) return false;
    int32_t version = 0;
    input.readLong(version);
    if (!input.isGood() || version != kSnapshotPlacementVersion) return false;
    CSnapshotPlacement read;
    input.readLong(read.hoop);
    input.readLong(read.x);
    input.readLong(read.y);
    input.readLong(read.basting);
    if (!input.isGood()) return false;
    if (read.hoop < -1 || read.hoop > 5) {
        trace(TCSI::TL_ERROR, "CUICEbyCombinedDesign::readSnapshotPlacement: " + path + " names no hoop (" +
                                  std::to_string(read.hoop) + ")");
        return false;
    }
    placement = read;
    return true;
}

bool CUICEbyCombinedDesign::writeSnapshotFiles(const SnapshotDataWriter& writeData,
                                               const CSnapshotPlacement& placement) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return false;
    const std::string dataTemp = std::string(kSnapshotDataFile) + ".tmp";
    const std::string placementTemp = std::string(kSnapshotPlacementFile) + ".tmp";
    files->deleteFile(dataTemp);
    files->deleteFile(placementTemp);
    bool written = writeData && writeData(dataTemp) && writeSnapshotPlacement(placementTemp, placement);
    if (written) {
        files->deleteFile(kSnapshotDataFile);
        files->deleteFile(kSnapshotPlacementFile);
        written =
            files->moveFile(dataTemp, kSnapshotDataFile) && files->moveFile(placementTemp, kSnapshotPlacementFile);
    }
    if (written) return true;
    files->deleteFile(dataTemp);
    files->deleteFile(placementTemp);
    files->deleteFile(kSnapshotDataFile);
    files->deleteFile(kSnapshotPlacementFile);
    trace(TCSI::TL_ERROR, "CUICEbyCombinedDesign::writeSnapshotFiles: the snapshot could not be written");
    return false;
}

int32_t CUICEbyCombinedDesign::getCutToolNumber(UEPI::IStopLayer* layer) {
    if (layer == nullptr) return 0;
    UEPI::IThreadData* thread = layer->getThreadData();
    if (thread == nullptr) return 0;
    const char* brand = thread->getBrand();
    const char* description = thread->getName();
    static const char* const kForms[4][2] = {
        {"Cut 1", "Cut-1"}, {"Cut 2", "Cut-2"}, {"Cut 3", "Cut-3"}, {"Cut 4", "Cut-4"}};
    for (int32_t number = 1; number <= 4; ++number) {
        const char* spaced = kForms[number - 1][0];
        const char* dashed = kForms[number - 1][1];
        if (containsAny(brand, spaced, dashed) || containsAny(description, spaced, dashed)) return number;
    }
    return 0;
}

int32_t CUICEbyCombinedDesign::getLayerToolType(UEPI::IStopLayer* layer) {
    if (layer == nullptr) return kToolStandard;
    const int32_t cut = getCutToolNumber(layer);
    if (cut != 0) return cut;
    UEPI::IThreadData* thread = layer->getThreadData();
    const char* description = thread != nullptr ? thread->getName() : nullptr;
    if (containsAny(description, "<paint", "<Paint", "<PAINT")) return kToolPaint;
    if (containsAny(description, "<punch", "<Punch", "<PUNCH")) return kToolPunch;
    if (containsAny(description, "<stone", "<Stone", "<STONE")) {
        if (contains(description, "SS10")) return kToolStoneSS10;
        if (contains(description, "SS12")) return kToolStoneSS12;
        if (contains(description, "SS16")) return kToolStoneSS16;
        return kToolStone;
    }
    if (startsWithLooping(layer)) return kToolLooping;
    return kToolStandard;
}

std::vector<int32_t> CUICEbyCombinedDesign::getLayerToolTypes(UEPI::IDesign* design) {
    std::vector<int32_t> types;
    if (design == nullptr) return types;
    UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
    if (layers.get() == nullptr) return types;
    for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next()) {
        types.push_back(getLayerToolType(layer));
    }
    return types;
}

bool CUICEbyCombinedDesign::isEditFunctionAllowed(int32_t function, const std::vector<int32_t>& layerTypes,
                                                  int32_t combinationStopLayers) {
    for (int32_t type : layerTypes) {
        const bool toolLayer = (type >= kToolCut1 && type <= kToolStoneSS16) || type == kToolPunch;
        if (toolLayer) {
            const bool forbidden =
                (function >= 5 && function <= 16) || (function >= 18 && function <= 20) || function == kEditOneColor;
            if (forbidden) return false;
        } else if (type == kToolLooping) {
            const bool forbidden =
                function >= 5 && function <= 24 && function != 17 && function != 21 && function != 22;
            if (forbidden) return false;
        }
    }
    if (function == kEditOneColor) return combinationStopLayers > 1;
    return true;
}

}  // namespace UICEby
