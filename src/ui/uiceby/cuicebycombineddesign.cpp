#include "uiceby/cuicebycombineddesign.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "fatal/assertionfailed.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogwriter.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/cueptransform.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/iletteringdata.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/iuiebydesigncb.h"
#include "uicutil/iuiwinmsgbox.h"

#include "fsai/iabstractfactory.h"
#include "seri/ctextfileinput.h"
#include "seri/ctextfileoutput.h"
#include "seri/textfilemode.h"

#include "uepi/idesign.h"
#include "uiceby/cbitmapcache.h"
#include "uiceby/uicebytrace.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/uifscreen.h"
#include "bti/cbytearray.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uif/cuifbitmapdrawer.h"
#include "uif/cuifpanel.h"
#include "uif/uifbitmapencodings.h"
#include <cstdlib>
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisualaspect.h"
#include "uif/cuifwidget.h"
#include "fsai/iwriter.h"
#include <cstdio>
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/ithreaddata.h"
#include "uepi/stitchfunction.h"

namespace UICEby {

namespace {

int32_t gThumbnailWidth = 110;
int32_t gThumbnailHeight = 110;
bool gDeleteAllowedWithAnyDesign = false;
bool gIgnoreAttachedHoop = false;
bool gArtisticViewReady = false;

void positionOf(UEPI::IStitchCoord* stitch, int32_t& x, int32_t& y) {
    float fx = 0;
    float fy = 0;
    stitch->getPosition(&fx, &fy);
    x = combined::truncated(fx);
    y = combined::truncated(fy);
}

// The union with an empty rectangle as the other one.
void uniteInto(UEPI::CUepRect& into, const UEPI::CUepRect& other) {
    if (into.isEmpty()) {
        into = other;
    } else {
        into.unite(other);
    }
}

int32_t countOf(UEPI::CStitchIteratorAccess stitches) { return stitches.get() != nullptr ? stitches->getCount() : 0; }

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

// ---- class-wide settings

void CUICEbyCombinedDesign::setThumbnailSize(int32_t width, int32_t height) {
    gThumbnailWidth = width;
    gThumbnailHeight = height;
}

int32_t CUICEbyCombinedDesign::getThumbnailWidth() { return gThumbnailWidth; }
int32_t CUICEbyCombinedDesign::getThumbnailHeight() { return gThumbnailHeight; }
void CUICEbyCombinedDesign::setDeleteAllowedWithAnyDesign(bool allowed) { gDeleteAllowedWithAnyDesign = allowed; }
void CUICEbyCombinedDesign::setIgnoreAttachedHoop(bool ignore) { gIgnoreAttachedHoop = ignore; }
bool CUICEbyCombinedDesign::isIgnoringAttachedHoop() { return gIgnoreAttachedHoop; }
bool CUICEbyCombinedDesign::isArtisticViewReady() { return gArtisticViewReady; }

void CUICEbyCombinedDesign::setArtisticViewReady(bool ready) {
    if (ready == gArtisticViewReady) return;
    gArtisticViewReady = ready;
    notifyDesignChanged(false, ready ? 2 : 3);
}

std::string CUICEbyCombinedDesign::askLetteringText(int32_t boxType) {
    const UICUtil::IUIWinMsgBox::ParameterPtr typed(
        new PARI::CParameter(static_cast<uint16_t>(kStringValueParameter), new PARI::CVariant(std::string())));
    if (UICUtil::IUIWinMsgBox::requestBox(boxType, nullptr, typed) != 0) return {};
    const PARI::CVariant* value = typed->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isString() ? value->asString() : std::string();
}

int32_t CUICEbyCombinedDesign::parameterValue(int32_t id, int32_t fallback) const {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return fallback;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isNumeric() ? value->asLong() : fallback;
}

// ---- life cycle

CUICEbyCombinedDesign::CUICEbyCombinedDesign(EbyLayout layout) : layout_(layout) {}

CUICEbyCombinedDesign::~CUICEbyCombinedDesign() {
    if (hoop_ != nullptr) UIF::exchangeRetained(hoop_, static_cast<CUICEbyModelHoop*>(nullptr));
}

namespace {

template <class T>
T* created(T* model) {
    model->retain();
    return model;
}

template <class T>
void released(T*& model) {
    if (model != nullptr) model->release();
    model = nullptr;
}

}  // namespace

bool CUICEbyCombinedDesign::create() {
    if (created_) return true;
    retain();
    drawer_ = created(new CDrawer(this));
    designWidth_ = created(new CModelDesignWidth(this));
    designHeight_ = created(new CModelDesignHeight(this));
    designExtent_ = created(new CModelDesignExtent(this));
    stitchingTime_ = created(new CModelStitchingTime(this));
    designSelector_ = created(new CModelDesignSelector(this));
    stopLayerSelector_ = created(new CModelStopLayerSelector(this));
    threadColor_ = created(new CModelCurrentStopLayerThreadColor(this));
    threadCode_ = created(new CModelCurrentStopLayerThreadCode(this));
    threadBrand_ = created(new CModelCurrentStopLayerThreadBrand(this));
    stopLayerModeModel_ = created(new CModelStopLayerMode(this));
    hoopPosModeModel_ = created(new CModelHoopPosMode(this));
    canDelete_ = created(new CModelCanDeleteSelectedDesign(this));
    deleteAction_ = created(new CActionDeleteSelectedDesign(this));
    canClone_ = created(new CModelCanCloneSelectedDesign(this));
    cloneAction_ = created(new CActionCloneSelectedDesign(this));
    multipleLayers_ = created(new CModelHasMultipleStopLayers(this));
    hasDesign_ = created(new CModelHasDesign(this));
    selectedChanged_ = created(new CModelSelectedDesignChanged(this));
    redrawTimer_ = new CArtisticViewRedrawTimer(this);
    created_ = true;
    return true;
}

bool CUICEbyCombinedDesign::isStarted() {
    UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance();
    if (engine == nullptr) {
        trace(TCSI::TL_ERROR, "CUICEbyCombinedDesign: no UEPI::IUepMGR available!");
        return false;
    }
    combined_ = engine->getCombinedDesign();
    return combined_ != nullptr;
}

void CUICEbyCombinedDesign::initialize(UICI::CUIConfirmationTokenRef token) {
    if (threadBrand_ != nullptr) threadBrand_->refresh();
    IUIThing::initialize(token);
}

void CUICEbyCombinedDesign::deinitialize(UICI::CUIConfirmationTokenRef token) { IUIThing::deinitialize(token); }

void CUICEbyCombinedDesign::terminate() {
    setHoopModel(nullptr);
    if (!created_) return;
    created_ = false;
    released(drawer_);
    released(designWidth_);
    released(designHeight_);
    released(designExtent_);
    released(stitchingTime_);
    released(designSelector_);
    released(stopLayerSelector_);
    released(threadColor_);
    released(threadCode_);
    released(threadBrand_);
    released(stopLayerModeModel_);
    released(hoopPosModeModel_);
    released(canDelete_);
    released(deleteAction_);
    released(canClone_);
    released(cloneAction_);
    released(multipleLayers_);
    released(hasDesign_);
    released(selectedChanged_);
    delete redrawTimer_;
    redrawTimer_ = nullptr;
    release();
}

void CUICEbyCombinedDesign::setHoopModel(CUICEbyModelHoop* hoop) { UIF::exchangeRetained(hoop_, hoop); }

void CUICEbyCombinedDesign::addDesignCB(IUIEbyDesignCB* callback) {
    if (callback == nullptr || std::find(designCBs_.begin(), designCBs_.end(), callback) != designCBs_.end()) return;
    designCBs_.push_back(callback);
}

void CUICEbyCombinedDesign::removeDesignCB(IUIEbyDesignCB* callback) { std::erase(designCBs_, callback); }

void CUICEbyCombinedDesign::forEachDesignCB(const std::function<void(IUIEbyDesignCB*)>& fn) {
    // An observer may remove others (or itself) while it is told: those are not told any more.
    for (IUIEbyDesignCB* callback : std::vector<IUIEbyDesignCB*>(designCBs_)) {
        if (std::find(designCBs_.begin(), designCBs_.end(), callback) != designCBs_.end()) fn(callback);
    }
}

// ---- records

bool CUICEbyCombinedDesign::isBasting(UEPI::IDesign* design) {
    const char* name = design != nullptr ? design->getName() : nullptr;
    return name != nullptr && std::strcmp(name, kBastingDesignName) == 0;
}

CUICEbyCombinedDesign::CTransformedDesign* CUICEbyCombinedDesign::findDesignRecord(UEPI::IDesign* design) {
    for (const auto& record : records_) {
        if (record->getDesign() == design) return record.get();
    }
    return nullptr;
}

CUICEbyCombinedDesign::CTransformedDesign* CUICEbyCombinedDesign::ensureRecord(UEPI::IDesign* design) {
    if (CTransformedDesign* found = findDesignRecord(design)) return found;
    records_.push_back(std::make_unique<CTransformedDesign>(design, this));
    return records_.back().get();
}

void CUICEbyCombinedDesign::deleteRecord(UEPI::IDesign* design) {
    std::erase_if(records_, [design](const auto& record) { return record->getDesign() == design; });
}

void CUICEbyCombinedDesign::createMissingRecords(std::vector<UEPI::IDesign*>* created) {
    if (combined_ == nullptr) return;
    ensureRecord(combined_);
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    while (UEPI::IDesign* design = designs->next()) {
        if (findDesignRecord(design) != nullptr) continue;
        ensureRecord(design);
        if (created != nullptr) created->push_back(design);
    }
}

void CUICEbyCombinedDesign::updateAllPositions() {
    for (const auto& record : records_) record->updatePosition();
}

// ---- designs of the combination

UEPI::IDesign* CUICEbyCombinedDesign::loadDesign(bool replace, MMU::CRcPtr<SDDI::CDeviceCatalogReader> source,
                                                 MMU::CRcPtr<PCC::CCatalogNode> entry, int32_t position) {
    if (combined_ == nullptr) return nullptr;
    MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
    int32_t fontFile = 0;
    if (!entry.isNull() && entry->hasProperty(kFontFileParameter)) {
        const MMU::CRcPtr<PARI::CParameter> property = entry->getProperty(kFontFileParameter);
        const PARI::CVariant* value = property.isNull() ? nullptr : property->getValue(PARI::CParameter::TEMP, true);
        if (value != nullptr && value->isNumeric()) fontFile = value->asLong();
    }
    UEPI::IDesign* loaded = nullptr;
    if (fontFile > 0) {
        const std::string text = askLetteringText(fontFile == 2 ? 12 : 5);
        if (text.empty()) return nullptr;
        if (replace) removeAllDesigns();
        loaded = combined_->loadAndAddLetteringDesign(source, entry, position);
        if (loaded != nullptr && loaded->getLetteringData() != nullptr) loaded->getLetteringData()->setText(text);
    } else {
        if (replace) removeAllDesigns();
        loaded = combined_->loadAndAddDesign(source, entry, position);
    }
    if (loaded == nullptr) return nullptr;

    std::vector<UEPI::IDesign*> created;
    createMissingRecords(&created);
    if (!created.empty() && hoop_ != nullptr && hoop_->hasSelectedHoop()) {
        UEPI::CUepRect together;
        for (UEPI::IDesign* design : created) uniteInto(together, design->getExtent(true));
        int32_t hoopX = 0;
        int32_t hoopY = 0;
        hoop_->getHoopCentre(hoopX, hoopY);
        const int32_t dx = hoopX - combined::centreOf(together.xMin, together.xMax);
        const int32_t dy = hoopY - combined::centreOf(together.yMin, together.yMax);
        if (dx != 0 || dy != 0) {
            for (UEPI::IDesign* design : created) {
                combined::translate(design, dx, dy);
                findDesignRecord(design)->updatePosition();
            }
        }
    }
    findDesignRecord(combined_)->updatePosition();
    setStopLayerMode(false);
    if (replace) {
        selectDesign(kWholeCombination);
        selectHoopForDesign();
        setStitchIndex(getFirstStitchOfStopLayer(0));
    } else {
        selectDesign(getDesignCount() - 1);
    }
    refreshModels();
    notifyDesignChanged(true, 0);
    return loaded;
}

UEPI::IDesign* CUICEbyCombinedDesign::addStitchDesign(UEPI::CStitchIteratorAccess stitches) {
    if (combined_ == nullptr) return nullptr;
    UEPI::IDesign* design = combined_->addDesignFromStitches(stitches, 0);
    if (design != nullptr) ensureRecord(design);
    return design;
}

UEPI::IDesign* CUICEbyCombinedDesign::duplicateDesign(UEPI::IDesign* design) {
    if (combined_ == nullptr || design == nullptr) return nullptr;
    UEPI::IDesign* copy = combined_->cloneDesign(design->getId(), 0);
    if (copy == nullptr) return nullptr;
    ensureRecord(copy)->updatePosition();
    ensureRecord(combined_)->updatePosition();
    refreshModels();
    return copy;
}

void CUICEbyCombinedDesign::cloneSelectedDesign() {
    if (!canCloneSelectedDesign()) return;
    UEPI::IDesign* selected = getSelectedDesign();
    const UEPI::CUepRect whole = combined_->getExtent(true);
    const int32_t selectedIndex = getDesignIndex(selected);
    UEPI::IDesign* copy = combined_->cloneDesign(selected->getId(), 0);
    if (copy == nullptr) return;
    setStopLayerMode(false);
    selectDesign(getDesignCount() - 1);
    refreshModels();
    ensureRecord(copy);

    if (hoop_ != nullptr) {
        int32_t w = 0;
        int32_t h = 0;
        hoop_->getHoopSize(w, h);
        const UEPI::CUepRect k = copy->getExtent(true);
        auto leaves = [w, h](const UEPI::CUepRect& r) { return r.xMin < 0 || r.xMax > w || r.yMax > h || r.yMin < 0; };
        int64_t dx = 0;
        int64_t dy = -int64_t{k.getHeight()};
        UEPI::IDesign* before = selectedIndex > 0 ? getDesign(selectedIndex - 1) : nullptr;
        if (before != nullptr) {
            const UEPI::CUepRect s = selected->getExtent(true);
            const UEPI::CUepRect p = before->getExtent(true);
            dx = int64_t{s.xMin} - p.xMin;
            dy = int64_t{s.yMax} - p.yMax;
            UEPI::CUepRect moved = k;
            moved.move(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
            const bool beyond = (moved.yMax > whole.yMax && dy > 0) || (moved.yMin < whole.yMin && dy < 0);
            UEPI::IDesign* twoBefore = selectedIndex > 1 ? getDesign(selectedIndex - 2) : nullptr;
            if ((leaves(moved) || beyond) && twoBefore != nullptr) {
                const UEPI::CUepRect q = twoBefore->getExtent(true);
                dx = int64_t{p.xMin} - q.xMin;
                dy = int64_t{p.yMax} - q.yMax;
            }
        }
        UEPI::CUepRect t = k;
        t.move(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
        auto placeAt = [&t](int32_t xMin, int32_t yMax) { t.move(xMin - t.xMin, yMax - t.yMax); };
        if (t.xMax > w) placeAt(whole.xMin, whole.yMin);
        if (t.xMin < 0) t.move(whole.xMax - t.xMax, whole.yMin - t.yMax);
        if (t.yMax > h) t.move(whole.xMax - t.xMin, whole.yMin - t.yMin);
        if (t.yMin < 0) placeAt(whole.xMax, whole.yMax);
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        if (leaves(t)) {
            offsetX = w / 2 - static_cast<int32_t>((int64_t{k.xMax} + k.xMin) / 2);
            offsetY = h / 2 - static_cast<int32_t>((int64_t{k.yMax} + k.yMin) / 2);
        } else {
            offsetX = t.xMin - k.xMin;
            offsetY = t.yMax - k.yMax;
        }
        if (offsetX == 0 && offsetY == 0) offsetY = -100;
        combined::translate(copy, offsetX, offsetY);
    }
    findDesignRecord(copy)->updatePosition();
    ensureRecord(combined_)->updatePosition();
    notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::deleteSelectedDesign() {
    if (!canDeleteSelectedDesign()) return;
    UEPI::IDesign* selected = getSelectedDesign();
    {
        MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
        const peg::PegScreen* screen = peg::getPegScreen();
        const int32_t side = screen != nullptr && screen->verticalResolution() <= 320 ? 120 : 140;
        if (UICUtil::IUIWinMsgBox::requestBox(7, nullptr, createThumbnail(side, side, selected, true)) != 0) return;
    }
    removeDesign(selected);
    if (isEmpty()) removeAllDesigns();
}

void CUICEbyCombinedDesign::removeDesign(UEPI::IDesign* design) {
    if (design == nullptr || combined_ == nullptr) return;
    if (design == combined_) {
        removeAllDesigns();
        return;
    }
    deleteRecord(design);
    combined_->removeDesign(design->getId());
    const int32_t selected = selectedDesign_;
    setStopLayerMode(false);
    selectDesign(std::max(selected - 1, 0));
    refreshModels();
    notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::removeAllDesigns() {
    records_.clear();
    if (combined_ != nullptr) combined_->clear();
    selectedDesign_ = kAllRemoved;
    stopLayerIndex_ = -1;
    stitchIndex_ = -1;
    insideHoop_ = -1;
    startOffsetX_ = startOffsetY_ = endOffsetX_ = endOffsetY_ = 0;
    notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::removeDesignsNamed(const std::string& name) {
    if (combined_ == nullptr) return;
    bool removed = true;
    while (removed) {
        removed = false;
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        while (UEPI::IDesign* design = designs->next()) {
            const char* own = design->getName();
            bool match = own != nullptr && name == own;
            if (!match) {
                UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
                if (layers->getCount() == 1) {
                    UEPI::IStopLayer* layer = layers->next();
                    UEPI::IThreadData* thread = layer != nullptr ? layer->getThreadData() : nullptr;
                    match = thread != nullptr && thread->getBrand() != nullptr && name == thread->getBrand();
                }
            }
            if (match) {
                removeDesign(design);
                removed = true;
                break;
            }
        }
    }
}

bool CUICEbyCombinedDesign::joinDesigns(UEPI::IDesign* first, UEPI::IDesign* second, bool appendLayers) {
    if (first == nullptr || second == nullptr || combined_ == nullptr) return false;
    if (!combined_->combineDesigns(first->getId(), second->getId(), appendLayers)) return false;
    deleteRecord(second);
    setStopLayerMode(false);
    selectDesign(std::max(selectedDesign_ - 1, 0));
    refreshModels();
    notifyDesignChanged(true, 0);
    return true;
}

bool CUICEbyCombinedDesign::canCloneSelectedDesign() { return getDesignCount() > 0; }

bool CUICEbyCombinedDesign::canDeleteSelectedDesign() {
    const int32_t count = getDesignCount();
    if (gDeleteAllowedWithAnyDesign) return count > 0;
    return selectedDesign_ >= 0 && count > 1;
}

bool CUICEbyCombinedDesign::canResequenceColorLayers() {
    if (combined_ == nullptr || !isEditFunctionAllowed(kEditResequenceColors)) return false;
    UEPI::CStopLayerIteratorAccess layers = combined_->getStopLayerIterator();
    std::vector<int> order;
    return layers.get() != nullptr && layers->computeColorResequencing(order, true);
}

bool CUICEbyCombinedDesign::resequenceColorLayers() {
    if (!canResequenceColorLayers() || !combined_->resequenceColors(true)) return false;
    records_.clear();
    selectedDesign_ = kWholeCombination;
    stopLayerIndex_ = -1;
    stitchIndex_ = -1;
    insideHoop_ = -1;
    setStopLayerMode(false);
    selectDesign(kWholeCombination);
    refreshModels();
    createMissingRecords(nullptr);
    updateAllPositions();
    notifyDesignChanged(true, 0);
    return true;
}

bool CUICEbyCombinedDesign::needsStitchRecalculation() {
    return combined_ != nullptr && combined_->needsRecalculation();
}

UEPI::IUepStopWorkCB* CUICEbyCombinedDesign::recalculateStitchData(UEPI::IUepProgressCB* progress) {
    insideHoop_ = -1;
    return combined_ != nullptr ? combined_->recalculateStitches(progress) : nullptr;
}

bool CUICEbyCombinedDesign::saveDesign(MMU::CRcPtr<SDDI::CDeviceCatalogWriter> target) {
    return combined_ != nullptr && combined_->save(target);
}

void CUICEbyCombinedDesign::writeDesign(SERI::IOutputStreamer& output) {
    if (combined_ != nullptr) combined_->save(output);
}

MMU::CRcPtr<PARI::CParameter> CUICEbyCombinedDesign::getColorInformation() {
    return combined_ != nullptr ? combined_->getColorInformation() : MMU::CRcPtr<PARI::CParameter>();
}

// ---- selection

void CUICEbyCombinedDesign::storeSelectedDesign(int32_t index) {
    selectedDesign_ = index;
    refreshSelectionModels();
}

void CUICEbyCombinedDesign::selectDesign(int32_t index) {
    if (index == selectedDesign_) return;
    const int32_t count = getDesignCount();
    if (index >= count) index = count - 1;
    if (index == kWholeCombination && count == 1) index = 0;
    storeSelectedDesign(index);
    selectStopLayer(getFirstStopLayerOfDesign(index));
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::selectStopLayer(int32_t layer) {
    if (layer == stopLayerIndex_) return;
    layer = std::min(layer, getStopLayerCount() - 1);
    const int32_t old = stopLayerIndex_;
    stopLayerIndex_ = layer;
    refreshStopLayerModels();
    if (selectedDesign_ != kWholeCombination) {
        const int32_t owner = getDesignOfStopLayer(layer);
        if (owner != selectedDesign_) storeSelectedDesign(owner);
    }
    const int32_t first = getFirstStitchOfStopLayer(layer);
    if (first != stitchIndex_) stitchIndex_ = first;
    notifyDesignChanged(false, 0);
    forEachDesignCB([old, layer](IUIEbyDesignCB* callback) { callback->onStopLayerChanged(old, layer); });
}

void CUICEbyCombinedDesign::setStitchIndex(int32_t stitch) {
    if (stitch == stitchIndex_) return;
    stitchIndex_ = stitch;
    const int32_t layer = getStopLayerOfStitch(stitch);
    if (layer == stopLayerIndex_) return;
    const int32_t old = stopLayerIndex_;
    stopLayerIndex_ = layer;
    refreshStopLayerModels();
    if (selectedDesign_ != kWholeCombination) {
        const int32_t owner = getDesignOfStopLayer(layer);
        if (owner != selectedDesign_) storeSelectedDesign(owner);
    }
    clearCachedDrawings();
    notifyObservers();
    forEachDesignCB([old, layer](IUIEbyDesignCB* callback) { callback->onStopLayerChanged(old, layer); });
}

void CUICEbyCombinedDesign::selectStitchNear(int32_t x, int32_t y, int32_t catchDistance) {
    if (combined_ == nullptr) return;
    if (hoop_ != nullptr && !hoop_->isPositionInHoop(x, y)) return;
    struct Nearest {
        int32_t stitch = -1;
        int64_t distance = 0;
        void offer(int32_t k, int64_t q) {
            if (stitch < 0 || q <= distance) {
                stitch = k;
                distance = q;
            }
        }
    };
    Nearest overall;
    Nearest inLayer;
    Nearest inDesign;
    int32_t overallLayer = -1;
    int32_t overallDesign = -1;
    int32_t k = 0;
    int32_t j = 0;
    int32_t i = 0;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    for (UEPI::IDesign* design = designs->next(); design != nullptr; design = designs->next(), ++i) {
        UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
        for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next(), ++j) {
            UEPI::CStitchIteratorAccess stitches = layer->getStitchIterator();
            for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next(), ++k) {
                if (!s->isNotJump()) continue;
                int32_t sx = 0;
                int32_t sy = 0;
                positionOf(s, sx, sy);
                const int64_t ddx = int64_t{x} - sx;
                const int64_t ddy = int64_t{y} - sy;
                const int64_t q = ddx * ddx + ddy * ddy;
                const int32_t before = overall.stitch;
                overall.offer(k, q);
                if (overall.stitch != before) {
                    overallLayer = j;
                    overallDesign = i;
                }
                if (j == stopLayerIndex_) inLayer.offer(k, q);
                if (i == selectedDesign_) inDesign.offer(k, q);
            }
        }
    }
    int32_t found = overall.stitch;
    const Nearest& preferred = stopLayerMode_ ? inLayer : inDesign;
    const bool elsewhere = stopLayerMode_ ? overallLayer != stopLayerIndex_ : overallDesign != selectedDesign_;
    if (preferred.stitch >= 0 && elsewhere && std::sqrt(static_cast<double>(preferred.distance)) < catchDistance) {
        found = preferred.stitch;
    }
    if (found < 0 || found == stitchIndex_) return;
    const int32_t old = stitchIndex_;
    const int32_t count = found > old ? countRealStitches(old + 1, found) : -countRealStitches(found + 1, old);
    forEachDesignCB(
        [old, found, count](IUIEbyDesignCB* callback) { callback->onStitchIndexChanged(old, found, count); });
    setStitchIndex(found);
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::setStopLayerMode(bool on) {
    if (on == stopLayerMode_) return;
    stopLayerMode_ = on;
    if (created_) stopLayerModeModel_->refresh();
    if (on) {
        setHoopPosMode(false);
    } else {
        selectDesign(kWholeCombination);
    }
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::setHoopPosMode(bool on) {
    if (on == hoopPosMode_) return;
    hoopPosMode_ = on;
    if (created_) hoopPosModeModel_->notifyObservers();
    if (on) setStopLayerMode(false);
    notifyDesignChanged(false, 0);
}

UEPI::IDesign* CUICEbyCombinedDesign::getSelectedDesign() { return getDesign(selectedDesign_); }

UEPI::IStopLayer* CUICEbyCombinedDesign::getCurrentStopLayer() { return getStopLayer(stopLayerIndex_); }

UEPI::IDesign* CUICEbyCombinedDesign::getDesign(int32_t index) {
    if (combined_ == nullptr) return nullptr;
    if (index < 0) return combined_;
    return index > std::numeric_limits<int16_t>::max() ? nullptr : combined_->getDesignAt(static_cast<short>(index));
}

UEPI::IStopLayer* CUICEbyCombinedDesign::getStopLayer(int32_t layer) {
    if (combined_ == nullptr || layer < 0 || layer > std::numeric_limits<int16_t>::max()) return nullptr;
    return combined_->getStopLayerAt(static_cast<short>(layer));
}

int32_t CUICEbyCombinedDesign::getDesignIndex(UEPI::IDesign* design) {
    if (combined_ == nullptr || design == nullptr) return -1;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    int32_t i = 0;
    for (UEPI::IDesign* d = designs->next(); d != nullptr; d = designs->next(), ++i) {
        if (d == design) return i;
    }
    return -1;
}

int32_t CUICEbyCombinedDesign::getFirstStopLayerOfDesign(int32_t index) {
    if (index <= 0 || combined_ == nullptr) return 0;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    int32_t layers = 0;
    int32_t i = 0;
    for (UEPI::IDesign* d = designs->next(); d != nullptr; d = designs->next(), ++i) {
        if (i == index) return layers;
        layers += d->getStopLayerIterator()->getCount();
    }
    return 0;
}

int32_t CUICEbyCombinedDesign::getStopLayerOfStitch(int32_t stitch) {
    if (combined_ == nullptr) return 0;
    UEPI::CStopLayerIteratorAccess layers = combined_->getStopLayerIterator();
    int64_t total = 0;
    int32_t j = 0;
    for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next(), ++j) {
        total += countOf(layer->getStitchIterator());
        if (total > stitch) return j;
    }
    return j;
}

int32_t CUICEbyCombinedDesign::getDesignOfStopLayer(int32_t layer) {
    if (layer <= 0 || combined_ == nullptr) return 0;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    int32_t layers = 0;
    int32_t i = 0;
    for (UEPI::IDesign* d = designs->next(); d != nullptr; d = designs->next(), ++i) {
        layers += d->getStopLayerIterator()->getCount();
        if (layer < layers) return i;
    }
    return 0;
}

int32_t CUICEbyCombinedDesign::getFirstStitchOfStopLayer(int32_t layer) {
    int32_t before = 0;
    if (combined_ != nullptr) {
        UEPI::CStopLayerIteratorAccess layers = combined_->getStopLayerIterator();
        int32_t j = 0;
        for (UEPI::IStopLayer* l = layers->next(); l != nullptr && j < layer; l = layers->next(), ++j) {
            before += countOf(l->getStitchIterator());
        }
    }
    // Without a hoop there is nothing to search in.
    const int32_t found = hoop_ != nullptr ? findStitchInHoop(before, true) : -1;
    return found >= 0 ? found : before;
}

// ---- queries

int32_t CUICEbyCombinedDesign::getDesignCount() {
    return combined_ != nullptr ? combined_->getDesignIterator()->getCount() : 0;
}

int32_t CUICEbyCombinedDesign::getStopLayerCount() {
    return combined_ != nullptr ? combined_->getStopLayerIterator()->getCount() : 0;
}

bool CUICEbyCombinedDesign::isEmpty() { return combined_ == nullptr || combined_->getDesignAt(0) == nullptr; }

int32_t CUICEbyCombinedDesign::getStitchCount(UEPI::IDesign* design) {
    if (combined_ == nullptr) return 0;
    return countOf((design != nullptr ? design : combined_)->getStitchIterator());
}

int32_t CUICEbyCombinedDesign::getStopLayerStitchCount(int32_t layer) {
    UEPI::IStopLayer* found = getStopLayer(layer);
    return found != nullptr ? countOf(found->getStitchIterator()) : 0;
}

int32_t CUICEbyCombinedDesign::countRealStitches(int32_t from, int32_t to) {
    if (combined_ == nullptr) return 0;
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    int32_t count = 0;
    int32_t k = 0;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr && k <= to; s = stitches->next(), ++k) {
        if (k >= from && s->isNotJump()) ++count;
    }
    return count;
}

void CUICEbyCombinedDesign::getStitchPosition(int32_t stitch, int32_t& x, int32_t& y) {
    x = y = 0;
    if (combined_ == nullptr || stitch < 0) return;
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    int32_t k = 0;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next(), ++k) {
        if (k == stitch) {
            positionOf(s, x, y);
            return;
        }
    }
}

UEPI::CUepRect CUICEbyCombinedDesign::getExtent(UEPI::IDesign* design) {
    if (combined_ == nullptr) return {};
    return (design != nullptr ? design : combined_)->getExtent(true);
}

UEPI::CUepRect CUICEbyCombinedDesign::getRealExtent() {
    UEPI::CUepRect extent;
    if (combined_ == nullptr) return extent;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    while (UEPI::IDesign* design = designs->next()) {
        if (!isBasting(design)) uniteInto(extent, design->getExtent(true));
    }
    return extent;
}

UEPI::CUepRect CUICEbyCombinedDesign::getStopLayerExtent(UEPI::IStopLayer* layer) {
    UEPI::CUepRect extent;
    if (layer == nullptr) return extent;
    UEPI::CStitchIteratorAccess stitches = layer->getStitchIterator();
    bool first = true;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
        int32_t x = 0;
        int32_t y = 0;
        positionOf(s, x, y);
        if (first) {
            extent = {x, x, y, y};
            first = false;
        } else {
            extent.xMin = std::min(extent.xMin, x);
            extent.xMax = std::max(extent.xMax, x);
            extent.yMin = std::min(extent.yMin, y);
            extent.yMax = std::max(extent.yMax, y);
        }
    }
    return extent;
}

UIF::CUIFColor CUICEbyCombinedDesign::getStopLayerColor(UEPI::IStopLayer* layer) {
    UEPI::IThreadData* thread = layer != nullptr ? layer->getThreadData() : nullptr;
    if (thread == nullptr) return UIF::CUIFColor();
    return UIF::CUIFColor((uint32_t{thread->getRed()} << 16) | (uint32_t{thread->getGreen()} << 8) | thread->getBlue());
}

int32_t CUICEbyCombinedDesign::getStitchingTime(UEPI::IDesign* design) {
    const int32_t speed = parameterValue(kSpeedLimitParameter, -1);
    // A speed so low that the rate rounds to 0 stitches a minute counts as one.
    const int32_t rate = speed >= 0 ? std::max<int32_t>(1, static_cast<int32_t>(int64_t{speed} * 58 / 100)) : 580;
    return getStitchCount(design) / rate;
}

void CUICEbyCombinedDesign::getHoopTargetPosition(int32_t& x, int32_t& y) {
    if (hoopPosMode_ && !stopLayerMode_) {
        const UEPI::CUepRect extent = getExtent(getSelectedDesign());
        x = combined::centreOf(extent.xMin, extent.xMax);
        y = combined::centreOf(extent.yMin, extent.yMax);
    } else {
        getStitchPosition(stitchIndex_, x, y);
    }
}

void CUICEbyCombinedDesign::getBorderReferenceStartPoint(int32_t& x, int32_t& y) {
    const UEPI::CUepRect extent = getRealExtent();
    x = extent.xMin + startOffsetX_;
    y = extent.yMax + startOffsetY_;
}

void CUICEbyCombinedDesign::getBorderReferenceEndPoint(int32_t& x, int32_t& y) {
    const UEPI::CUepRect extent = getRealExtent();
    x = extent.xMin + endOffsetX_;
    y = extent.yMin + endOffsetY_;
}

// ---- changes

bool CUICEbyCombinedDesign::isEditFunctionAllowed(int32_t function) {
    UEPI::IDesign* design =
        function == kEditResequenceColors || function == kEditOneColor ? combined_ : getSelectedDesign();
    return isEditFunctionAllowed(function, getLayerToolTypes(design), getStopLayerCount());
}

bool CUICEbyCombinedDesign::applyTransformation(int32_t kind, float a, float b) {
    if (combined_ == nullptr || !isEditFunctionAllowed(kind)) return false;
    bool hoopBasting = false;
    if (selectedDesign_ < 0 && parameterValue(kBastingParameter, 0) == 2) {
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        while (UEPI::IDesign* design = designs->next()) hoopBasting = hoopBasting || isBasting(design);
    }
    if (hoopBasting) {
        std::vector<UEPI::IDesign*> targets;
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        while (UEPI::IDesign* design = designs->next()) {
            if (!isBasting(design)) targets.push_back(design);
        }
        for (UEPI::IDesign* design : targets) {
            if (CTransformedDesign* record = findDesignRecord(design)) record->apply(kind, a, b);
        }
    } else if (CTransformedDesign* record = findDesignRecord(getSelectedDesign())) {
        record->apply(kind, a, b);
    } else {
        return false;  // a design without a record is not transformed
    }
    setArtisticViewReady(false);
    restartRedrawTimer();
    return true;
}

void CUICEbyCombinedDesign::resetTransformations(UEPI::IDesign* design) {
    if (CTransformedDesign* record = findDesignRecord(design)) record->reset();
}

void CUICEbyCombinedDesign::setBorderReferenceStartPoint(int32_t x, int32_t y, bool relative) {
    const UEPI::CUepRect extent = getRealExtent();
    startOffsetX_ = relative ? x : x - extent.xMin;
    startOffsetY_ = relative ? y : y - extent.yMax;
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::setBorderReferenceEndPoint(int32_t x, int32_t y, bool relative) {
    const UEPI::CUepRect extent = getRealExtent();
    endOffsetX_ = relative ? x : x - extent.xMin;
    endOffsetY_ = relative ? y : y - extent.yMin;
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::alignBorderReferencePoints() {
    if (combined_ == nullptr) return;
    const UEPI::CUepRect extent = getRealExtent();
    bool found = false;
    int64_t best = 0;
    int32_t bestX = 0;
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
        if (!s->isNotJump()) continue;
        int32_t x = 0;
        int32_t y = 0;
        positionOf(s, x, y);
        const int64_t d = std::llabs(int64_t{y} - extent.yMin);
        if (!found || d <= best) {
            found = true;
            best = d;
            bestX = x;
        }
    }
    if (!found) return;
    endOffsetX_ = bestX - extent.xMin;
    endOffsetY_ = 0;
    startOffsetX_ = endOffsetX_;
}

void CUICEbyCombinedDesign::setStopLayerThread(UEPI::IStopLayer* layer, UEPI::IThreadData* thread) {
    TQX_CHECK_DESIGN(layer != nullptr && thread != nullptr);
    UEPI::IThreadData* target = layer->getThreadData();
    if (target != nullptr) {
        target->setRed(thread->getRed());
        target->setGreen(thread->getGreen());
        target->setBlue(thread->getBlue());
        target->setBrand(thread->getBrand());
        target->setNumber(thread->getNumber());
    }
    refreshStopLayerModels();
    notifyDesignChanged(false, 4);
}

void CUICEbyCombinedDesign::notifyDesignChanged(bool geometryChanged, int32_t reason) {
    if (geometryChanged) {
        insideHoop_ = -1;
        setArtisticViewReady(false);
        restartRedrawTimer();
    }
    clearCachedDrawings();
    notifyObservers();
    refreshTextModels();
    forEachDesignCB(
        [geometryChanged, reason](IUIEbyDesignCB* callback) { callback->onDesignChanged(geometryChanged, reason); });
}

// ---- hoop fitting and stitch data

int32_t CUICEbyCombinedDesign::findStitchInHoop(int32_t start, bool forward) {
    TQX_CHECK_DESIGN(hoop_ != nullptr);
    if (combined_ == nullptr) return -1;
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    int32_t k = 0;
    if (forward || start == 0) {
        int32_t previous = -1;
        int32_t single = -1;
        for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next(), ++k) {
            if (k < start || !s->isNotJump()) continue;
            int32_t x = 0;
            int32_t y = 0;
            positionOf(s, x, y);
            if (!hoop_->isPositionInHoop(x, y)) {
                previous = -1;
                continue;
            }
            if (previous >= 0) return previous;
            previous = k;
            single = k;
        }
        return single;
    }
    int32_t answer = -1;
    int32_t previous = -1;
    bool pastJump = false;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next(), ++k) {
        if (k > int64_t{start} + 1 && !pastJump) break;
        if (k == start && !s->isNotJump()) pastJump = true;
        if (!s->isNotJump()) continue;
        int32_t x = 0;
        int32_t y = 0;
        positionOf(s, x, y);
        if (!hoop_->isPositionInHoop(x, y)) {
            previous = -1;
            continue;
        }
        if (previous >= 0) answer = previous;
        previous = k;
        if (pastJump && k > start) break;
    }
    return answer;
}

bool CUICEbyCombinedDesign::isDesignInsideHoop() {
    if (hoop_ == nullptr || !hoop_->hasSelectedHoop() || combined_ == nullptr) return false;
    if (insideHoop_ == 0 || insideHoop_ == 1) return insideHoop_ == 1;
    const UEPI::CUepRect r = getRealExtent();
    bool inside = hoop_->isPositionInHoop(r.xMin, r.yMin) && hoop_->isPositionInHoop(r.xMax, r.yMin) &&
                  hoop_->isPositionInHoop(r.xMin, r.yMax) && hoop_->isPositionInHoop(r.xMax, r.yMax);
    if (!inside) {
        inside = true;
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        for (UEPI::IDesign* design = designs->next(); design != nullptr && inside; design = designs->next()) {
            if (isBasting(design)) continue;
            UEPI::CStitchIteratorAccess stitches = design->getStitchIterator();
            for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
                if (!s->isNotJump()) continue;
                int32_t x = 0;
                int32_t y = 0;
                positionOf(s, x, y);
                if (!hoop_->isPositionInHoop(x, y)) {
                    inside = false;
                    break;
                }
            }
        }
    }
    insideHoop_ = inside ? 1 : 0;
    return inside;
}

void CUICEbyCombinedDesign::moveDesignToHoopCenter(UEPI::IDesign* design) {
    if (hoop_ == nullptr || !hoop_->hasSelectedHoop() || combined_ == nullptr) return;
    UEPI::IDesign* target = design != nullptr ? design : combined_;
    const UEPI::CUepRect extent = target->getExtent(true);
    int32_t hoopX = 0;
    int32_t hoopY = 0;
    hoop_->getHoopCentre(hoopX, hoopY);
    combined::translate(target, hoopX - combined::centreOf(extent.xMin, extent.xMax),
                        hoopY - combined::centreOf(extent.yMin, extent.yMax));
    if (design == nullptr) {
        updateAllPositions();
    } else if (CTransformedDesign* record = findDesignRecord(design)) {
        record->updatePosition();
    }
    notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::selectHoopForDesign() {
    if (hoop_ == nullptr) return;
    if (hoop_->hasAttachedHoop() && !gIgnoreAttachedHoop) {
        hoop_->selectHoop(hoop_->getAttachedHoopIndex(), true);
        moveDesignToHoopCenter(nullptr);
        return;
    }
    const int32_t largest = parameterValue(kModelParameter, 0) == 1 ? 3 : CUICEbyModelHoop::kLargestHoop;
    const UEPI::CUepRect extent = getExtent(nullptr);
    int32_t chosen = largest;
    for (int32_t index = 0; index <= largest; ++index) {
        int32_t w = 0;
        int32_t h = 0;
        hoop_->getHoopSizeForIndex(index, w, h);
        if (w > extent.getWidth() && h > extent.getHeight()) {
            chosen = index;
            break;
        }
    }
    hoop_->selectHoop(chosen, true);
    moveDesignToHoopCenter(nullptr);
    insideHoop_ = -1;
    if (!isDesignInsideHoop() && chosen + 1 <= largest) {
        hoop_->selectHoop(chosen + 1, true);
        moveDesignToHoopCenter(nullptr);
    }
}

void CUICEbyCombinedDesign::addBastingStitches(bool alongHoop) {
    if (combined_ == nullptr) return;
    removeBastingStitches();
    UEPI::CStitchIteratorAccess path;
    if (alongHoop) {
        if (hoop_ != nullptr) path = hoop_->createOutlineStitches(60);
    } else if (hoop_ != nullptr) {
        auto* frame = new UEPI::CSimpleStitchIterator();
        path = frame;
        constexpr int32_t kStep = 60;
        constexpr int32_t kSearchStep = 20;
        constexpr int32_t kSearchLimit = 100;
        int32_t w = 0;
        int32_t h = 0;
        hoop_->getHoopSize(w, h);
        const UEPI::CUepRect extent = combined_->getExtent(true);
        auto fit = [](int64_t low, int64_t high, int64_t& outLow, int64_t& outHigh) {
            const int64_t length = high - low + 1;
            const int64_t n = length / kStep + 1;
            outLow = low + (length - kStep * n) / 2;
            outHigh = outLow + kStep * n;
        };
        int64_t xMin = 0;
        int64_t xMax = 0;
        int64_t yMin = 0;
        int64_t yMax = 0;
        fit(int64_t{extent.xMin} - 30, int64_t{extent.xMax} + 30, xMin, xMax);
        fit(int64_t{extent.yMin} - 30, int64_t{extent.yMax} + 30, yMin, yMax);
        if (xMin <= 0) xMin = 1;
        if (xMax >= w) xMax = w - 1;
        auto inside = [this](int64_t x, int64_t y) {
            return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max() &&
                   y >= std::numeric_limits<int32_t>::min() && y <= std::numeric_limits<int32_t>::max() &&
                   hoop_->isPositionInHoop(static_cast<int32_t>(x), static_cast<int32_t>(y));
        };
        auto add = [frame](int64_t x, int64_t y) { frame->addStitch(static_cast<float>(x), static_cast<float>(y), 0); };
        auto secure = [&add](int64_t x, int64_t y) {
            add(x, y);
            add(x, y + 10);
            add(x, y + 20);
            add(x, y + 10);
        };
        // A frame point outside is moved towards the hoop's middle line until it is inside.
        auto addInward = [&](int64_t x, int64_t& y) -> bool {
            for (int32_t step = 0; step <= kSearchLimit; ++step) {
                if (inside(x, y)) {
                    add(x, y);
                    return true;
                }
                y += y > h / 2 ? -kSearchStep : kSearchStep;
            }
            return false;
        };
        bool secured = false;
        if (inside(xMin, yMin)) {
            add(xMin, yMin);
            secure(xMin, yMin);
            secured = true;
        }
        for (int64_t y = yMin + kStep; y <= yMax; y += kStep) {
            if (!inside(xMin, y)) continue;
            add(xMin, y);
            if (!secured) {
                secure(xMin, y);
                secured = true;
            }
        }
        for (int64_t x = xMin; x < xMax;) {
            x = std::min(x + kStep, xMax);
            int64_t y = yMax;
            addInward(x, y);
        }
        for (int64_t y = yMax - kStep; y >= yMin; y -= kStep) {
            if (inside(xMax, y)) add(xMax, y);
        }
        bool last = false;
        int64_t lastX = 0;
        int64_t lastY = 0;
        for (int64_t x = xMax; x > xMin;) {
            x = std::max(x - kStep, xMin);
            int64_t y = yMin;
            if (addInward(x, y)) {
                last = true;
                lastX = x;
                lastY = y;
            }
        }
        if (last) add(lastX, lastY);
    }
    if (path.get() == nullptr || path->getCount() == 0) return;
    UEPI::IDesign* basting = combined_->addDesignFromStitches(path, -1);
    if (basting == nullptr) return;
    basting->setName(kBastingDesignName);
    ensureRecord(basting);
    if (created_) stopLayerModeModel_->refresh();
    refreshStopLayerModels();
    notifyDesignChanged(true, 0);
}

bool CUICEbyCombinedDesign::sendStitchData(int32_t start) {
    TQX_CHECK_DESIGN(hoop_ != nullptr);
    if (created_) stopLayerSelector_->refresh();
    const int32_t count = getStitchCount(nullptr);
    if (count <= 0) return false;
    MMU::CRcPtr<EBYI::CEbyStitches> list(new EBYI::CEbyStitches(static_cast<uint32_t>(count)));
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    unsigned char dx = 0;
    unsigned char dy = 0;
    int code = 0;
    int32_t layer = 0;
    int32_t first = 0;
    int32_t index = 0;
    while (stitches->nextWithFlags(&dx, &dy, &code)) {
        list->addStitch(EBYI::CEbyStitches::CStitch(static_cast<int8_t>(dx), static_cast<int8_t>(dy),
                                                    static_cast<uint8_t>(code), std::min(layer, 255)));
        if (code == UEPI::eFunction_Stop || code == UEPI::eFunction_EndOfData) {
            EBYI::CEbyStitches::CLayer record;
            record.layerType = getLayerToolType(getStopLayer(layer));
            record.firstStitch = first;
            record.lastStitch = index;
            list->addLayer(record);
            first = index + 1;
            ++layer;
        }
        ++index;
    }
    CMsgEBYStitchDataSender::send(list);
    int32_t found = findStitchInHoop(start, true);
    if (found < 0) found = findStitchInHoop(0, true);
    if (found < 0) return false;
    setStitchIndex(found);
    int32_t x = 0;
    int32_t y = 0;
    getStitchPosition(found, x, y);
    hoop_->setHoopPosition(x, y);
    CMsgEBYMoveHoopToPositionAndSetStitchIndexSender::send(x, y, static_cast<uint32_t>(found));
    return true;
}

// ---- snapshot

bool CUICEbyCombinedDesign::firstRealStitch(UEPI::IDesign* design, int32_t& x, int32_t& y) {
    UEPI::CStitchIteratorAccess stitches = design->getStitchIterator();
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
        if (s->isNotJump()) {
            positionOf(s, x, y);
            return true;
        }
    }
    return false;
}

CUICEbyCombinedDesign::CSnapshotPlacement CUICEbyCombinedDesign::currentPlacement() {
    CSnapshotPlacement placement;
    placement.hoop = hoop_ != nullptr ? hoop_->getSelectedHoopIndex() : -1;
    if (combined_ != nullptr) {
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        for (UEPI::IDesign* design = designs->next(); design != nullptr; design = designs->next()) {
            if (isBasting(design)) continue;
            if (!firstRealStitch(design, placement.x, placement.y)) placement.x = placement.y = 0;
            break;
        }
    }
    placement.basting = parameterValue(kBastingParameter, 0);
    return placement;
}

bool CUICEbyCombinedDesign::saveSnapshotPlacement() {
    return writeSnapshotPlacement(kSnapshotPlacementFile, currentPlacement());
}

bool CUICEbyCombinedDesign::saveSnapshot() {
    if (combined_ == nullptr) return false;
    auto writeData = [this](const std::string& path) {
        SERI::CTextFileOutput output(path, SERI::kFileModeBinary);
        if (!output.isGood()) return false;
        output.writeLong(kSnapshotDataVersion);
        PARI::CReadParamSet colours;
        const MMU::CRcPtr<PARI::CParameter> information = getColorInformation();
        if (!information.isNull()) colours.addParameter(information);
        output.writeComplexType(&colours);
        writeDesign(output);
        output.flush();
        return output.isGood();
    };
    return writeSnapshotFiles(writeData, currentPlacement());
}

int32_t CUICEbyCombinedDesign::restoreSnapshot() {
    if (combined_ == nullptr) return -1;
    bool loaded = false;
    {
        SERI::CTextFileInput input(kSnapshotDataFile, SERI::kFileModeBinary);
        if (input.isGood()) {
            int32_t version = 0;
            input.readLong(version);
            if (!input.isGood() || version != kSnapshotDataVersion) return -1;
            PARI::CReadParamSet colours;
            input.readComplexType(&colours);
            if (input.isGood()) {
                removeAllDesigns();
                UEPI::IDesign* first = combined_->loadAndAddDesign(input, &colours, 0);
                loaded = first != nullptr;
                // The reader gives one design per design of the stream: they become one again.
                while (loaded && getDesignCount() > 1) {
                    if (!combined_->combineDesigns(first->getId(), getDesign(1)->getId(), true)) break;
                }
            }
        }
    }
    CSnapshotPlacement placement;
    const bool placed = readSnapshotPlacement(kSnapshotPlacementFile, placement);
    if (placed) {
        if (hoop_ != nullptr) hoop_->selectHoop(placement.hoop, true);
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendLong(kBastingParameter, placement.basting);
    }
    if (loaded) {
        // Stone layers need no preparation of their own in this engine.
        setStopLayerMode(false);
        selectDesign(kWholeCombination);
        refreshModels();
        createMissingRecords(nullptr);
        if (placed) {
            int32_t x = 0;
            int32_t y = 0;
            if (firstRealStitch(combined_, x, y)) {
                combined::translate(combined_, placement.x - x, placement.y - y);
            }
        }
        updateAllPositions();
        notifyDesignChanged(true, 0);
    }
    return placed ? placement.hoop : -1;
}

CUICEbyCombinedDesign::CModelDesignTransformation* CUICEbyCombinedDesign::createModelDesignTransformation(
    int32_t kind, bool immediate) {
    return new CModelDesignTransformation(this, kind, immediate);
}

CUICEbyCombinedDesign::CActionResetTransformations* CUICEbyCombinedDesign::createActionResetTransformations() {
    return new CActionResetTransformations(this);
}

// ---- model refreshes

UIF::IUIFBitmapProvider* CUICEbyCombinedDesign::bitmap() { return drawer_; }

CUICEbyCombinedDesign::CModelDesignSelector::CModelIsLetteringDesign* CUICEbyCombinedDesign::getModelIsLetteringDesign()
    const {
    return designSelector_ != nullptr ? designSelector_->getModelIsLetteringDesign() : nullptr;
}

void CUICEbyCombinedDesign::refreshModels() {
    if (!created_) return;
    designSelector_->refresh();
    refreshStopLayerModels();
    stopLayerModeModel_->refresh();
    canDelete_->notifyObservers();
    canClone_->notifyObservers();
    multipleLayers_->notifyObservers();
    hasDesign_->notifyObservers();
}

void CUICEbyCombinedDesign::refreshSelectionModels() {
    if (!created_) return;
    designSelector_->refresh();
    canDelete_->notifyObservers();
    canClone_->notifyObservers();
}

void CUICEbyCombinedDesign::refreshStopLayerModels() {
    if (!created_) return;
    stopLayerSelector_->refresh();
    threadColor_->refresh();
    threadCode_->refresh();
    threadBrand_->refresh();
}

void CUICEbyCombinedDesign::refreshTextModels() {
    if (!created_) return;
    designWidth_->refresh();
    designHeight_->refresh();
    designExtent_->refresh();
    stitchingTime_->refresh();
}

void CUICEbyCombinedDesign::restartRedrawTimer() {
    if (redrawTimer_ != nullptr) redrawTimer_->restart();
}

// ---- drawing

namespace {

// Where a stop layer's lines and symbols go: the pixels of a bitmap or of a
// screen area (relative to its top-left corner), or the kit's drawing.
class CPainter {
public:
    virtual ~CPainter() = default;
    virtual void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) = 0;
    virtual void disc(int32_t x, int32_t y, int32_t radius, uint32_t colour) = 0;
    virtual void square(int32_t x, int32_t y, int32_t half, uint32_t colour) = 0;
    virtual void ring(int32_t x, int32_t y, int32_t radius, int32_t width, uint32_t colour) = 0;
    virtual void dot(int32_t x, int32_t y, uint32_t colour) = 0;
};

class CPixelPainter : public CPainter {
public:
    CPixelPainter(UIF::CUIFBitmapDrawer& pixels, int32_t left, int32_t top) : pixels_(pixels), left_(left), top_(top) {}
    void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override {
        pixels_.drawLine(x0 - left_, y0 - top_, x1 - left_, y1 - top_, colour);
    }
    void disc(int32_t x, int32_t y, int32_t radius, uint32_t colour) override {
        ring(x, y, radius, radius + 1, colour);
    }
    void square(int32_t x, int32_t y, int32_t half, uint32_t colour) override {
        line(x - half, y - half, x + half, y - half, colour);
        line(x + half, y - half, x + half, y + half, colour);
        line(x + half, y + half, x - half, y + half, colour);
        line(x - half, y + half, x - half, y - half, colour);
    }
    // The pixels between radius - width and radius from the centre.
    void ring(int32_t x, int32_t y, int32_t radius, int32_t width, uint32_t colour) override {
        const int64_t outer = int64_t{radius} * radius;
        const int32_t innerRadius = std::max(0, radius - std::max(1, width));
        const int64_t inner = radius - width < 0 ? -1 : int64_t{innerRadius} * innerRadius;
        const int32_t cx = x - left_;
        const int32_t cy = y - top_;
        for (int32_t row = std::max(0, cy - radius); row <= std::min(pixels_.height() - 1, cy + radius); ++row) {
            for (int32_t col = std::max(0, cx - radius); col <= std::min(pixels_.width() - 1, cx + radius); ++col) {
                const int64_t q = int64_t{col - cx} * (col - cx) + int64_t{row - cy} * (row - cy);
                if (q <= outer && q > inner) pixels_.at(col, row) = colour;
            }
        }
    }
    void dot(int32_t x, int32_t y, uint32_t colour) override {
        const int32_t col = x - left_;
        const int32_t row = y - top_;
        if (col >= 0 && row >= 0 && col < pixels_.width() && row < pixels_.height()) pixels_.at(col, row) = colour;
    }

private:
    UIF::CUIFBitmapDrawer& pixels_;
    int32_t left_;
    int32_t top_;
};

class CKitPainter : public CPainter {
public:
    CKitPainter(peg::PegScreen* screen, peg::PegThing* thing) : screen_(screen), thing_(thing) {}
    void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override {
        screen_->line(thing_, x0, y0, x1, y1, peg::PegColourSet{colour, colour, peg::kFillNone}, 1);
    }
    void disc(int32_t x, int32_t y, int32_t radius, uint32_t colour) override {
        screen_->circle(thing_, x, y, radius, peg::PegColourSet{colour, colour, peg::kFillPlain}, 1);
    }
    void square(int32_t x, int32_t y, int32_t half, uint32_t colour) override {
        screen_->rectangle(thing_, peg::PegRectangle::of(x - half, y - half, x + half, y + half),
                           peg::PegColourSet{colour, kLoopCompanion, peg::kFillNone}, 1);
    }
    void ring(int32_t x, int32_t y, int32_t radius, int32_t width, uint32_t colour) override {
        screen_->circle(thing_, x, y, radius, peg::PegColourSet{colour, colour, peg::kFillNone}, std::max(1, width));
    }
    void dot(int32_t x, int32_t y, uint32_t colour) override { disc(x, y, 2, colour); }

private:
    static constexpr uint32_t kLoopCompanion = 0xC0C0C0;
    peg::PegScreen* screen_;
    peg::PegThing* thing_;
};

constexpr uint32_t kStopMarkRed = 0xBF0000;

uint32_t packedOf(const UIF::CUIFColor& colour) { return colour.packed() & 0xFFFFFF; }

int32_t componentSum(const UIF::CUIFColor& colour) {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    colour.getRGB(r, g, b);
    return r + g + b;
}

// Screen coordinates from design ones, cut to the 32-bit range.
void toScreenPoint(const CViewMapping& mapping, float fx, float fy, int32_t& x, int32_t& y) {
    x = combined::truncated(fx);
    y = combined::truncated(fy);
    mapping.toScreen(x, y);
}

double zoomOf(const CViewMapping& mapping) {
    return mapping.getDesignExtentX() != 0
               ? static_cast<double>(mapping.getScreenExtentX()) / mapping.getDesignExtentX()
               : 1.0;
}

}  // namespace

void CUICEbyCombinedDesign::drawCircle(peg::PegThing* target, int32_t x, int32_t y, int32_t radius,
                                       const peg::PegColourSet& colour, int32_t lineWidth) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr || target == nullptr) return;
    screen->circle(target, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(radius), colour,
                   static_cast<int16_t>(lineWidth));
}

void CUICEbyCombinedDesign::drawStopLayer(peg::PegThing* target, const CViewMapping& source, UEPI::IStopLayer* layer,
                                          bool inColour, peg::PegBitmap* bitmap) {
    if (target == nullptr || layer == nullptr) return;
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    const CViewMapping mapping(source);
    const peg::PegRectangle clip =
        bitmap != nullptr ? peg::PegRectangle::of(0, 0, bitmap->width - 1, bitmap->height - 1) : target->clipRect();
    const double zoom = zoomOf(mapping);
    const int32_t type = getLayerToolType(layer);
    const bool stone = isStoneLayerType(type);
    const bool looping = type == kToolLooping;
    const bool punching = type == kToolPunch;
    static constexpr int32_t kStoneSizes[] = {10, 14, 15, 20};
    const int32_t stoneRadius = stone ? std::max(1, static_cast<int32_t>(zoom * kStoneSizes[type - kToolStone])) : 0;
    const int32_t loopHalf = static_cast<int32_t>(zoom * 3.5);
    const int32_t punchSpacing = static_cast<int32_t>(zoom * 30);
    const bool lines = !stone && !punching;

    // Nothing of a layer that lies outside the clip.
    const UEPI::CUepRect extent = getStopLayerExtent(layer);
    int32_t left = std::numeric_limits<int32_t>::max();
    int32_t right = std::numeric_limits<int32_t>::min();
    int32_t top = left;
    int32_t bottom = right;
    for (const auto& corner : {std::pair{extent.xMin, extent.yMin}, std::pair{extent.xMin, extent.yMax},
                               std::pair{extent.xMax, extent.yMin}, std::pair{extent.xMax, extent.yMax}}) {
        int32_t x = corner.first;
        int32_t y = corner.second;
        mapping.toScreen(x, y);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (right < clip.left || left > clip.right || bottom < clip.top || top > clip.bottom) return;

    const peg::PegRectangle& client = target->clientRect();
    const int32_t minStep = client.width() < 140 && client.height() < 140 ? 0 : 1;
    const bool shading = isArtisticViewReady() && !looping && zoom >= 0.3 && zoom < 1;

    UIF::CUIFColor colour(200, 200, 200, 0);
    if (inColour) {
        colour = getStopLayerColor(layer);
        if (componentSum(colour) > 670) {
            colour.shiftLightness(-50);
            if (componentSum(colour) > 650) colour = UIF::CUIFColor(210, 210, 230, 0);
        }
    }
    UIF::CUIFColor dark(colour);
    dark.shiftLightness(shading ? -45 : -30);
    UIF::CUIFColor light(colour);
    light.shiftLightness(shading ? 25 : 10);
    const uint32_t lineColour = packedOf(colour);
    const uint32_t darkColour = packedOf(dark);
    const uint32_t lightColour = packedOf(light);

    const bool kit = bitmap == nullptr && zoom >= 1;
    std::unique_ptr<UIF::CUIFBitmapDrawer> pixels;
    std::unique_ptr<CPainter> painter;
    if (bitmap != nullptr) {
        pixels = std::make_unique<UIF::CUIFBitmapDrawer>(bitmap);
        painter = std::make_unique<CPixelPainter>(*pixels, 0, 0);
    } else if (!kit) {
        const peg::PegRectangle area = client.intersect(clip);
        if (area.isEmpty()) return;
        pixels = std::make_unique<UIF::CUIFBitmapDrawer>(screen, area, target);
        painter = std::make_unique<CPixelPainter>(*pixels, area.left, area.top);
    } else {
        painter = std::make_unique<CKitPainter>(screen, target);
    }
    auto inside = [&clip](int32_t x, int32_t y) {
        return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
    };
    auto symbol = [&](int32_t x, int32_t y) {
        if (stone) painter->disc(x, y, stoneRadius, lineColour);
        if (punching) {
            painter->disc(x - punchSpacing, y, 2, lineColour);
            painter->disc(x, y, 2, lineColour);
            painter->disc(x + punchSpacing, y, 2, lineColour);
        }
    };
    const bool jumpsBreak = (type >= kToolCut1 && type <= kToolPaint) || punching;

    UEPI::CStitchIteratorAccess stitches = layer->getStitchIterator();
    if (stitches.get() == nullptr) return;
    stitches->reset();
    bool first = true;
    bool connect = false;
    int32_t px = 0;
    int32_t py = 0;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
        if (!s->isNotJump()) {
            if (jumpsBreak) connect = false;
            continue;
        }
        float fx = 0;
        float fy = 0;
        s->getPosition(&fx, &fy);
        int32_t x = 0;
        int32_t y = 0;
        toScreenPoint(mapping, fx, fy, x, y);
        const int function = s->getFunction();
        if (first) {
            first = false;
            px = x;
            py = y;
            connect = function != UEPI::eFunction_Trim && function != UEPI::eFunction_AutoTrim;
            symbol(x, y);
            continue;
        }
        if (std::llabs(int64_t{x} - px) <= minStep && std::llabs(int64_t{y} - py) <= minStep) continue;
        const bool outside = (px < clip.left && x < clip.left) || (px > clip.right && x > clip.right) ||
                             (py < clip.top && y < clip.top) || (py > clip.bottom && y > clip.bottom);
        if (!outside) {
            if (connect && lines) {
                if (looping && function == UEPI::eFunction_Looping && loopHalf > 0) {
                    painter->line(px, py, x, y, lightColour);
                    painter->square(x, y, loopHalf, lightColour);
                } else {
                    painter->line(px, py, x, y, lineColour);
                }
                if (shading) {
                    if (std::llabs(int64_t{y} - py) > 2) {
                        painter->line(px + 1, py, x + 1, y, lineColour);
                    } else {
                        painter->line(px, py + 1, x, y + 1, lineColour);
                    }
                    painter->dot(px, py, darkColour);
                    painter->dot(px + 1, py + 1, darkColour);
                }
            }
            symbol(x, y);
            if (function == UEPI::eFunction_Sequin && zoom < 1) {
                painter->ring(x, y, static_cast<int32_t>(zoom * 40), static_cast<int32_t>(zoom * (40 - 15)),
                              lineColour);
            }
            if (kit && inside(x, y)) {
                painter->dot(x, y, lineColour);
                if (inColour && type == kToolStandard &&
                    (function == UEPI::eFunction_Trim || function == UEPI::eFunction_AutoTrim)) {
                    screen->circle(target, x, y, 4, peg::PegColourSet{kStopMarkRed, kStopMarkRed, peg::kFillPlain}, 1);
                }
            }
        }
        px = x;
        py = y;
        connect = function != UEPI::eFunction_Trim && function != UEPI::eFunction_AutoTrim;
    }
}

void CUICEbyCombinedDesign::draw(peg::PegThing* target, const CViewMapping& source, bool useCache, bool allGrey,
                                 bool smooth) {
    TQX_CHECK_DESIGN(target != nullptr);
    CViewMapping mapping(source);
    if (zoomOf(mapping) >= 1) useCache = false;
    const peg::PegRectangle area = target->clientRect();
    if (useCache) {
        for (const auto& cached : cachedDrawings_) {
            if (cached->matches(&area, mapping)) {
                cached->draw(target, &area);
                return;
            }
        }
    }
    trace(TCSI::TL_INFO, std::string("CUICEbyCombinedDesign::draw cached: ") + (useCache ? "1" : "0"));
    if (combined_ == nullptr) return;
    peg::PegScreen* screen = peg::getPegScreen();
    CCachedDrawing* cache = nullptr;
    peg::PegBitmap* bitmap = nullptr;
    if (useCache && screen != nullptr) {
        while (cachedDrawings_.size() >= kMaxCachedDrawings) cachedDrawings_.erase(cachedDrawings_.begin());
        cachedDrawings_.push_back(std::make_unique<CCachedDrawing>());
        cache = cachedDrawings_.back().get();
        bitmap = cache->prepare(area, mapping);
        if (bitmap == nullptr) {
            cachedDrawings_.pop_back();
            cache = nullptr;
            mapping.assign(source);
        } else {
            screen->beginDrawToBitmap(target, bitmap);
        }
    }

    const bool several = selectedDesign_ >= 0 && getDesignCount() > 1;
    std::vector<UEPI::IStopLayer*> held;
    int32_t j = 0;
    int32_t i = 0;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    for (UEPI::IDesign* design = designs->next(); design != nullptr; design = designs->next(), ++i) {
        UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
        for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next(), ++j) {
            bool inColour = true;
            if (stopLayerMode_) {
                if (j == stopLayerIndex_) {
                    held.push_back(layer);
                    continue;
                }
                inColour = false;
            } else if (several) {
                if (i == selectedDesign_) {
                    held.push_back(layer);
                    continue;
                }
                inColour = false;
            }
            drawStopLayer(target, mapping, layer, inColour && !allGrey, bitmap);
        }
    }
    for (UEPI::IStopLayer* layer : held) drawStopLayer(target, mapping, layer, !allGrey, bitmap);

    if (cache != nullptr) {
        screen->endDrawToBitmap(bitmap);
        if (isArtisticViewReady() && smooth) UIF::CUIFBitmapDrawer(bitmap).smooth();
        cache->draw(target, &area);
    }
}

void CUICEbyCombinedDesign::drawDesign(peg::PegThing* target, const CViewMapping& mapping, int32_t index,
                                       peg::PegBitmap* bitmap) {
    TQX_CHECK_DESIGN(target != nullptr);
    trace(TCSI::TL_INFO, "CUICEbyCombinedDesign::drawDesign: " + std::to_string(index));
    UEPI::IDesign* design = index < 0 ? combined_ : getDesign(index);
    if (design == nullptr) return;
    if (index < 0 && hoop_ != nullptr) hoop_->drawOutline(target, mapping, 3);
    UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
    for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next()) {
        drawStopLayer(target, mapping, layer, true, bitmap);
    }
}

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
    size_t length = 0;
    uint8_t* bytes = bmp ? UIF::bitmapToBmpStream(bitmap, length) : UIF::bitmapToPegStream(bitmap, length);
    screen->freeBitmap(bitmap);
    if (bytes == nullptr || length == 0 || length > UINT16_MAX) {
        delete[] bytes;
        return {};
    }
    auto* copy = static_cast<uint8_t*>(std::malloc(length));
    std::memcpy(copy, bytes, length);
    delete[] bytes;
    auto* array = new BTI::CByteArray();
    array->attach(copy, static_cast<uint32_t>(length));
    return MMU::CRcPtr<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(kThumbnailParameter), new PARI::CVariant(array)));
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
