#include "uiceby/cuicebycombineddesign.h"

#include <cstring>

#include "uepi/idesign.h"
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

bool CUICEbyCombinedDesign::isEditFunctionAllowed(int32_t function) {
    UEPI::IDesign* design =
        function == kEditResequenceColors || function == kEditOneColor ? combined_ : getSelectedDesign();
    return isEditFunctionAllowed(function, getLayerToolTypes(design), getStopLayerCount());
}

}  // namespace UICEby
