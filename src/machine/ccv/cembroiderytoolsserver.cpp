#include "ccv/cembroiderytoolsserver.h"

#include <list>
#include <string>

#include "ccv/ccvparameters.h"
#include "fatal/assertionfailed.h"
#include "ver/textutilities.h"

namespace CCV {

namespace {

const int32_t kSubscribed[] = {kPresserFootName, kStitchPlateName, kNeedleName, kEbyLayerMode};

struct ToolParameters {
    int32_t name;
    int32_t recommendation;
    int32_t alternatives;
};

ToolParameters parametersOf(CEmbroideryToolsServer::ETool tool) {
    switch (tool) {
        case CEmbroideryToolsServer::PresserFoot:
            return {kPresserFootName, kPresserFootRecommendation, kPresserFootAlternatives};
        case CEmbroideryToolsServer::StitchPlate:
            return {kStitchPlateName, kStitchPlateRecommendation, kStitchPlateAlternatives};
        case CEmbroideryToolsServer::Needle:
            return {kNeedleName, kNeedleRecommendation, kNeedleAlternatives};
    }
    TQX_FATAL();
}

}  // namespace

CEmbroideryToolsServer::CEmbroideryToolsServer(int32_t item, const std::set<int32_t>& layerModes)
    : item_(item), layerModes_(layerModes) {
    for (int32_t id : kSubscribed) subscribe(id);
}

CEmbroideryToolsServer::~CEmbroideryToolsServer() {
    for (int32_t id : kSubscribed) subscribe(id, false);
}

bool CEmbroideryToolsServer::isToolMatching(ETool tool) {
    const ToolParameters p = parametersOf(tool);
    CCurrentValue fitted(p.name);
    CCurrentValue recommendation(p.recommendation);
    if (fitted.text() == nullptr || recommendation.text() == nullptr) return false;
    if (*fitted.text() == *recommendation.text()) return true;
    return isAlternativeMatching(tool);
}

bool CEmbroideryToolsServer::isAlternativeMatching(ETool tool) {
    const ToolParameters p = parametersOf(tool);
    CCurrentValue fitted(p.name);
    CCurrentValue alternatives(p.alternatives);
    if (fitted.text() == nullptr || alternatives.text() == nullptr) return false;
    std::list<std::string> parts;
    VER::splitString(*alternatives.text(), ",", parts);
    for (std::string& part : parts) {
        VER::trimString(part);
        if (part == *fitted.text()) return true;
    }
    return false;
}

void CEmbroideryToolsServer::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> changed = message.getParameter();
    const CCurrentValue layerMode =
        changed->getId() == kEbyLayerMode ? CCurrentValue(changed) : CCurrentValue(kEbyLayerMode);
    if (!layerMode.hasValue() || !containsLayerMode(layerMode.get()->asLong())) return;
    bool ok = false;
    if (CCurrentValue(kPresserFootRecommendation).hasValue()) ok = isToolMatching(PresserFoot);
    if (ok && CCurrentValue(kStitchPlateRecommendation).hasValue()) ok = isToolMatching(StitchPlate);
    if (ok && CCurrentValue(kNeedleRecommendation).hasValue()) ok = isToolMatching(Needle);
    publish(item_, ok, !ok);
}

}  // namespace CCV
