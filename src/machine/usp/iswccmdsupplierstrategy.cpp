#include "usp/iswccmdsupplierstrategy.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {
constexpr int32_t kStrategyThreadTension = PARI::TQX_THREAD_TENSION;
}  // namespace

uint32_t ISwcCmdSupplierStrategy::maxHistorySize = 20;
int32_t ISwcCmdSupplierStrategy::moveCommandCount = 0;
CCommandList::iterator ISwcCmdSupplierStrategy::historyIterator;
bool ISwcCmdSupplierStrategy::backStepDone = false;
bool ISwcCmdSupplierStrategy::restoringAtNewest = false;
bool ISwcCmdSupplierStrategy::firstBackStep = false;

ISwcCmdSupplierStrategy::ISwcCmdSupplierStrategy(CSwcCommandSupplierCB* supplier, CCommandList* history)
    : itsHistoryList(history), itsCommandSupplier(supplier) {
    TQX_CHECK(supplier != nullptr && history != nullptr);
    historyIterator = itsHistoryList->begin();
}

bool ISwcCmdSupplierStrategy::getUpdatedCommands(CCommandList&, bool, RcCommandPtr, int32_t, bool) {
    trace(TCSI::TL_ERROR, "ISwcCmdSupplierStrategy::getUpdatedCommands()  base class does nothing");
    TQX_FATAL();
    return false;
}

void ISwcCmdSupplierStrategy::addToHistoryList(const RcCommandPtr& command) {
    if (itsHistoryList->size() >= maxHistorySize) removeOldestFromHistoryList();
    RcCommandPtr entry(command->clone());
    entry->setMyOrientationAngle1(0.0);
    MMU::CRcPtrConst<PARI::CParameter> tension =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kStrategyThreadTension);
    if (!tension.isNull() && !tension->isValueNull(PARI::CParameter::TEMP, true)) {
        entry->setMyLimitValue(static_cast<float>(tension->getValue(PARI::CParameter::TEMP, true)->asDouble()));
    }
    entry->setMyIsFading(false);
    entry->setMyBreakCode(0);
    prependToHistoryList(entry);
    resetHistoryIterator();
}

void ISwcCmdSupplierStrategy::removeOldestFromHistoryList() {
    if (itsHistoryList->empty()) return;
    auto last = std::prev(itsHistoryList->end());
    const bool atWalk = historyIterator == last;
    if (!last->isNull() && (*last)->getMyType() == eMoveDualLayered) --moveCommandCount;
    itsHistoryList->erase(last);
    if (atWalk) historyIterator = itsHistoryList->begin();
}

void ISwcCmdSupplierStrategy::removeNewestFromHistoryList() {
    if (itsHistoryList->empty()) return;
    auto first = itsHistoryList->begin();
    const bool atWalk = historyIterator == first;
    if (!first->isNull() && (*first)->getMyType() == eMoveDualLayered) --moveCommandCount;
    itsHistoryList->erase(first);
    if (atWalk) historyIterator = itsHistoryList->begin();
}

void ISwcCmdSupplierStrategy::appendToHistoryList(const RcCommandPtr& command) {
    if (!command.isNull() && command->getMyType() == eMoveDualLayered) ++moveCommandCount;
    itsHistoryList->push_back(command);
}

void ISwcCmdSupplierStrategy::prependToHistoryList(const RcCommandPtr& command) {
    if (!command.isNull() && command->getMyType() == eMoveDualLayered) ++moveCommandCount;
    itsHistoryList->push_front(command);
}

bool ISwcCmdSupplierStrategy::isIteratorAtHistoryEnd() const { return historyIterator == itsHistoryList->end(); }

bool ISwcCmdSupplierStrategy::isIteratorAtHistoryBegin() const {
    return !itsHistoryList->empty() && historyIterator == itsHistoryList->begin();
}

void ISwcCmdSupplierStrategy::resetHistoryIterator() {
    if (!itsHistoryList->empty()) historyIterator = itsHistoryList->begin();
}

bool ISwcCmdSupplierStrategy::stepHistoryIteratorOlder() {
    if (itsHistoryList->empty()) return false;
    if (historyIterator == itsHistoryList->end()) {
        historyIterator = itsHistoryList->begin();
        return true;
    }
    ++historyIterator;
    if (historyIterator == itsHistoryList->end()) historyIterator = itsHistoryList->begin();
    return true;
}

bool ISwcCmdSupplierStrategy::stepHistoryIteratorNewer() {
    if (itsHistoryList->empty()) return false;
    if (historyIterator == itsHistoryList->begin() || historyIterator == itsHistoryList->end()) {
        historyIterator = std::prev(itsHistoryList->end());
    } else {
        --historyIterator;
    }
    return true;
}

int32_t ISwcCmdSupplierStrategy::validateHistoryIterator() {
    int32_t index = 0;
    for (auto it = itsHistoryList->begin(); it != itsHistoryList->end(); ++it, ++index) {
        if (it == historyIterator) return index;
    }
    historyIterator = itsHistoryList->begin();
    return 0;
}

void ISwcCmdSupplierStrategy::clearHistoryList() {
    itsHistoryList->clear();
    historyIterator = itsHistoryList->end();
}

void ISwcCmdSupplierStrategy::replaceNewestInHistoryList(const RcCommandPtr& command) {
    removeNewestFromHistoryList();
    prependToHistoryList(command);
    historyIterator = itsHistoryList->begin();
}

RcCommandPtr ISwcCmdSupplierStrategy::historyEntry() const {
    return historyIterator == itsHistoryList->end() ? RcCommandPtr() : *historyIterator;
}

void ISwcCmdSupplierStrategy::monitorHistoryList() {
    int32_t index = 0;
    for (auto it = itsHistoryList->begin(); it != itsHistoryList->end(); ++it, --index) {
        TQX_CHECK(!it->isNull());
        if (!trace.isEnabled(TCSI::TL_WARNING)) continue;
        trace(TCSI::TL_WARNING, it == historyIterator ? TCSI::TC_MASTER : TCSI::TC_PROCESSING,
              " <<<<<<<<< ISwcCmdSupplierStrategy::monitorHistoryList() idx: " + std::to_string(index) +
                  "  pCmd: absoluteX=" + std::to_string((*it)->getMyAbsoluteX()) + " distanceToNextX=" +
                  std::to_string((*it)->getMyXDistanceToNextAbsX()) + " relY=" + std::to_string((*it)->getMyFFY()));
    }
}

}  // namespace USP
