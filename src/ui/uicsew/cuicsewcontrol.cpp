#include "uicsew/cuicsewcontrol.h"

#include "msbi/cmsgsewloadnewcombination.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "symi/erunmodes.h"
#include "uicsew/uicsewtrace.h"

namespace UICSew {

namespace {

constexpr uint16_t kSewControlCombinationNumber = 43;
constexpr uint16_t kSewControlCatalogNodeIndex = 195;

CUICSewControl::ParameterPtr sewControlSelector(uint16_t id, int32_t value) {
    auto* parameter = new PARI::CParameter(id, new PARI::CVariant(value));
    parameter->setTempValue(new PARI::CVariant(value));
    return CUICSewControl::ParameterPtr(parameter);
}

}  // namespace

CUICSewControl::CUICSewControl() = default;

CUICSewControl::~CUICSewControl() = default;

void CUICSewControl::onMsgSWCSelectPattern(const SWCI::CMsgSWCSelectPattern& message) {
    selectPatternByNumber(message.getNr());
}

void CUICSewControl::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) {
    if (message.getRunMode() == SYMI::RM_SEWING) openDefaultCategory(kPractical);
}

std::string CUICSewControl::folderOf(int32_t category) {
    switch (category) {
        case kPractical:
            return "Practical";
        case kDecorative:
            return "Decorative";
        case kSewAlphabets:
            return "SewAlphabets";
        case kButtonhole:
            return "Buttonhole";
        case kQuilt:
            return "Quilt";
        default:
            return "";
    }
}

bool CUICSewControl::selectPatternByNumber(int32_t nr) {
    const ParameterPtr number = sewControlSelector(kSewControlCombinationNumber, nr);
    for (int32_t category : {kPractical, kButtonhole, kQuilt, kDecorative}) {
        if (openCategory(category, number)) return true;
    }
    trace(TCSI::TL_INFO, "no stitch with the number " + std::to_string(nr));
    return false;
}

void CUICSewControl::openDefaultCategory(int32_t category, bool force) {
    if (categoryOpened_ && category == currentCategory_) return;
    categoryOpened_ = true;
    if (!selectedEntry_.isNull() && !force) return;
    openCategory(category, sewControlSelector(kSewControlCatalogNodeIndex, 1));
}

std::unique_ptr<SDDI::CSynchronousStorageDeviceCatalog> CUICSewControl::openCatalog(const std::string& folder) {
    return std::make_unique<SDDI::CSynchronousStorageDeviceCatalog>(folder);
}

bool CUICSewControl::openCategory(int32_t category, const ParameterPtr& selector) {
    const std::string folder = folderOf(category);
    if (folder.empty()) return false;
    std::unique_ptr<SDDI::CSynchronousStorageDeviceCatalog> catalog = openCatalog(folder);
    if (catalog == nullptr || catalog->getRootFolder().isNull()) return false;
    const PCC::NodePtr entry = findEntry(*catalog, selector);
    if (entry.isNull()) {
        trace(TCSI::TL_INFO,
              "no entry of " + folder + " holds the value of parameter " + std::to_string(selector->getId()));
        return false;
    }
    currentCategory_ = category;
    loadEntry(*catalog, entry);
    return true;
}

PCC::NodePtr CUICSewControl::findEntry(SDDI::CSynchronousStorageDeviceCatalog& catalog, const ParameterPtr& selector) {
    const PCC::FolderPtr& root = catalog.getRootFolder();
    PCC::NodePtr entry = catalog.findNodeByProperty(root, selector);
    if (!entry.isNull() || selector->getId() != kSewControlCatalogNodeIndex) return entry;
    // Entries that carry no index of their own are numbered from 1 in the folder's order.
    const int32_t wanted = selector->getValue(PARI::CParameter::TEMP, true)->asLong();
    int32_t position = 0;
    PCC::CCatalogFolder::CCatalogConstIterator it = root->getIterator(kSewControlCatalogNodeIndex, true);
    while (root->hasNext(it)) {
        PCC::NodeConstPtr child = root->next(it);
        if (child.isNull() || !child->isEntry()) continue;
        ++position;
        if (position == wanted && child->getProperty(kSewControlCatalogNodeIndex).isNull())
            return PCC::NodePtr(const_cast<PCC::CCatalogNode*>(child.get()));
    }
    return {};
}

void CUICSewControl::loadEntry(SDDI::CSynchronousStorageDeviceCatalog& catalog, const PCC::NodePtr& entry) {
    const SDDI::ReaderPtr reader = catalog.openReader(entry);
    if (reader.isNull()) {
        trace(TCSI::TL_WARNING, "cannot read the stitch " + entry->getName());
        return;
    }
    selectedEntry_ = entry;
    trace(TCSI::TL_INFO, "loading the stitch " + entry->getName() + " of " + folderOf(currentCategory_));
    if (MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance()) {
        if (MSBI::IMsgBus* bus = manager->getMsgBus()) bus->sendMsg(new MSBI::CMsgSewLoadNewCombination(reader));
    }
    send(reader);
}

}  // namespace UICSew
