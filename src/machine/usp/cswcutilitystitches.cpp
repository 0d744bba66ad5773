#include "usp/cswcutilitystitches.h"

#include <algorithm>

#include "exmi/ctqx_datanotfound.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "usp/celementtreepacker.h"
#include "usp/cprocessor.h"
#include "usp/cuspmanager.h"
#include "usp/istitchmanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

namespace {

constexpr const char* kUtilityDevice = "Utility";
constexpr int32_t kSecuringStitchData = 37;
constexpr uint16_t kBreakAfterSecuring = PARI::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH;
constexpr uint16_t kBreakAtEnd = PARI::SEW_BREAK_AT_END;
constexpr uint16_t kSegmentRepeatCount = PARI::SEW_SEGMENT_REPEAT_COUNT;

MMU::CRcPtrConst<PARI::CParameter> published(int32_t id) {
    return PARI::CMsgPARParameterChanged::getCurrentParameter(id);
}

bool utilityHasValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

int32_t utilityLong(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    return parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
}

}  // namespace

CSwcUtilityStitches::CSwcUtilityStitches(IStitchManager* stitchManager) : itsStitchManager(stitchManager) {}

void CSwcUtilityStitches::raise(const std::string& text) {
    auto* exception = new EXMI::CTQX_DataNotFound(text.c_str(), 0, 0);
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(exception);
    } else {
        trace(TCSI::TL_ERROR, text);
        delete exception;
    }
}

CSwcUtilityStitches::ElementPtr CSwcUtilityStitches::loadUtilityStitch(const std::string& deviceName,
                                                                       int32_t patternType) {
    SDDI::CSynchronousStorageDeviceCatalog catalog(deviceName);
    if (catalog.getDevice() == nullptr) {
        raise("Loading Utility Stitch: Unknown Device - basic securing will be used instead");
        return ElementPtr();
    }
    if (catalog.getRootFolder().isNull()) {
        raise("Loading Utility Stitch: No Catalog-Root - basic securing will be used instead");
        return ElementPtr();
    }
    MMU::CRcPtr<PARI::CParameter> type(
        new PARI::CParameter(SEW_PATTERN_TYPE, new PARI::CVariant(static_cast<int32_t>(patternType))));
    PCC::NodePtr node = catalog.findNodeByProperty(catalog.getRootFolder(), type);
    if (node.isNull()) return ElementPtr();
    SDDI::ReaderPtr reader = catalog.openReader(node);
    if (reader.isNull()) return ElementPtr();
    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    TQX_CHECK(packer != nullptr);
    if (!reader->readObject(*packer)) {
        raise("Securing Stitch not found - basic securing will be used instead");
        return ElementPtr();
    }
    return packer->getCombination();
}

void CSwcUtilityStitches::loadAllUtilityStitches() {
    struct Kept {
        ElementPtr* member;
        int32_t type;
        const char* message;
    };
    const Kept kept[] = {
        {&myTieUpRegular, 43,
         "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_REGULAR not found - basic securing will be used "
         "instead"},
        {&myTieUpStepStitch, 48,
         "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_STEP_STITCH not found - basic securing will be used "
         "instead"},
        {&myTieUpDecorativeStitch, 49,
         "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_DECORATIVE_STITCH not found - basic securing will be "
         "used instead"},
        {&myTieUpButtonhole, 50,
         "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_BUTTONHOLE not found - basic securing will be used "
         "instead"},
        {&mySecuring, 31,
         "Securing Stitch PARI::Csew_pattern_type::SECURING not found - basic securing will be used instead"},
        {&mySecuringInLineStyle, 39,
         "Securing Stitch PARI::Csew_pattern_type::SECURING_IN_LINE_STYLE not found - basic securing will be used "
         "instead"},
        {&mySecuringOnPositionStyle, 38,
         "Securing Stitch PARI::Csew_pattern_type::SECURING_ON_POSITION_STYLE not found - basic securing will be used "
         "instead"},
    };
    for (const Kept& k : kept) {
        *k.member = loadUtilityStitch(kUtilityDevice, k.type);
        if (k.member->isNull()) raise(k.message);
    }
    myConnectingStitch = loadUtilityStitch(kUtilityDevice, 44);
    USPI::IUniversalSewingProcessorUserCB* user = itsStitchManager->getItsIUniversalSewingProcessorUserCB();
    if (myConnectingStitch.isNull() && user != nullptr && user->isElementTreeProcessorEnabled())
        raise(
            "Securing Stitch PARI::Csew_pattern_type::CONNECTING_STITCH not found - basic securing will be used "
            "instead");
}

CSwcUtilityStitches::ElementPtr CSwcUtilityStitches::lazily(const ElementPtr& member) {
    if (member.isNull()) loadAllUtilityStitches();
    return member;
}

CSwcUtilityStitches::ElementPtr CSwcUtilityStitches::loadSecuringStitchData() {
    ElementPtr data = loadUtilityStitch(kUtilityDevice, kSecuringStitchData);
    if (data.isNull()) raise("Securing Stitch Data not found - basic securing will be used instead");
    return data;
}

bool CSwcUtilityStitches::overrideForFootControllerBackKick() {
    return overrideForFunctionChain(
        620, 621, 622,
        " CSewingController::overrideSecuringStitchDataForFunctionChainFootControllerBackKick("
        ")    ");
}

bool CSwcUtilityStitches::overrideForPatternTemporaryBreakAtEnd() {
    return overrideForFunctionChain(
        58, 295, 296, " CSewingController::overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd()    ");
}

bool CSwcUtilityStitches::overrideForFunctionChain(int32_t modeId, int32_t onPositionId, int32_t inLineId,
                                                   const char* prefix) {
    bool result = true;
    int32_t amount = 1;
    bool fixedBreak = false;
    const auto modeParameter = published(modeId);
    const int32_t mode = utilityHasValue(modeParameter) ? utilityLong(modeParameter) : 0;
    ElementPtr combination;
    if (mode == 0) {
        combination = getSecuringOnPositionStyle();
        fixedBreak = true;
        result = false;
    } else if (mode == 1) {
        combination = getSecuringOnPositionStyle();
        if (const auto p = published(onPositionId); utilityHasValue(p)) amount = utilityLong(p);
    } else if (mode == 2) {
        combination = getSecuringInLineStyle();
        if (const auto p = published(inLineId); utilityHasValue(p)) amount = utilityLong(p);
    }
    if (combination.isNull()) {
        trace(TCSI::TL_WARNING,
              "Could not load securing stitch for function chain ---> regular securing stitch will be used instead "
              "(info: CUsp2003StitchManager::overrideSecuringStitchDataForFunctionChain())");
        return result;
    }
    // Securing stitches without a pass would also drop the break that ends them.
    amount = std::max<int32_t>(1, amount);
    AElement* pattern = combination->getChild(0);
    AElement* segment = pattern != nullptr ? pattern->getChild(0) : nullptr;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, std::string(prefix) + "pCombination->getTitle() = " + combination->getTitle());
        if (pattern != nullptr)
            trace(TCSI::TL_INFO, std::string(prefix) + "pPattern->getTitle() = " + pattern->getTitle());
        if (segment != nullptr)
            trace(TCSI::TL_INFO, std::string(prefix) + "pSegment->getTitle() = " + segment->getTitle());
    }
    if (segment != nullptr) {
        AElement::CParameterPtr repeat = segment->getProperty(kSegmentRepeatCount);
        if (!repeat.isNull() && !repeat->isValueNull(PARI::CParameter::TEMP, true)) repeat->setTempLong(amount);
    }
    if (pattern != nullptr) {
        if (const auto breakMode = published(kBreakAfterSecuring); utilityHasValue(breakMode)) {
            AElement::CParameterPtr breakAtEnd = pattern->getProperty(kBreakAtEnd);
            if (breakAtEnd.isNull()) {
                breakAtEnd = new PARI::CParameter(kBreakAtEnd, new PARI::CVariant(static_cast<int32_t>(0)));
                pattern->setProperty(breakAtEnd);
            }
            int32_t value = 1;
            if (!fixedBreak) {
                switch (utilityLong(breakMode)) {
                    case 0:
                        value = 3;
                        break;
                    case 1:
                        value = 2;
                        break;
                    case 2:
                        value = 1;
                        break;
                    default:
                        value = 0;
                        break;
                }
            }
            breakAtEnd->setTempLong(value);
        }
    }
    CUspManager::instance()->getProcessor()->compileToSecuringData(combination);
    return result;
}

}  // namespace USP
