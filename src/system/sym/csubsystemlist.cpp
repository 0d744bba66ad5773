/*
 * Keeps the runners in the order of the start-up steps and walks them with a cursor, forwards for
 * starting and backwards for taking down. Relations declared during resolving reorder the list
 * around the current runner. The list holds plain pointers and deletes none of them.
 */
#include "sym/csubsystemlist.h"

#include "sym/csubsystemrunner.h"
#include "sym/symtrace.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"
#include "thmi/ithreadowner.h"

namespace SYM {

void CSubSystemList::addRunner(CSubSystemRunner* runner) {
    trace(TCSI::TL_INFO, TCSI::TC_PROCESSING, std::string("  SubSystem: '") + runner->getManager()->getName() + "'");
    runners_.push_back(runner);
}

bool CSubSystemList::toNext() {
    if (cursor_ + 1 >= runners_.size()) {
        // Past the end the cursor equals the size, so getCurrent is fatal until it is moved;
        // toPrevious from there lands on the last runner.
        cursor_ = runners_.size();
        return false;
    }
    ++cursor_;
    return true;
}

bool CSubSystemList::toPrevious() {
    if (cursor_ == 0 || runners_.empty()) return false;
    --cursor_;
    return true;
}

bool CSubSystemList::toFirstUnresolved() {
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        if (!runners_[i]->isResolved()) {
            cursor_ = i;
            return true;
        }
    }
    return false;
}

void CSubSystemList::markCurrentResolved() { getCurrent()->setResolved(true); }

CSubSystemRunner* CSubSystemList::getCurrent() const {
    TQX_CHECK(cursor_ < runners_.size());
    return runners_[cursor_];
}

void CSubSystemList::notifySystemInitialized() {
    for (CSubSystemRunner* runner : runners_) runner->systemInitialized();
}

void CSubSystemList::notifySystemCalibrated() {
    for (CSubSystemRunner* runner : runners_) runner->systemCalibrated();
}

void CSubSystemList::resolveRelation(THMI::IThreadOwner* manager) {
    TQX_CHECK(manager != nullptr);
    CSubSystemRunner* current = getCurrent();
    TQX_CHECK(manager != current->getManager());
    std::size_t found = 0;
    while (found < runners_.size() && runners_[found]->getManager() != manager) ++found;
    TQX_CHECK(found < runners_.size());
    if (found <= cursor_) return;  // already earlier
    CSubSystemRunner* runner = runners_[found];
    TQX_CHECK(!runner->isResolved());  // a later, resolved runner: a cycle
    // With A, B, C, D, B current and D wanted, the list becomes A, D, B, C and the cursor goes
    // from 1 to 2; if A and B are resolved, toFirstUnresolved finds D next.
    runners_.erase(runners_.begin() + static_cast<std::ptrdiff_t>(found));
    runners_.insert(runners_.begin() + static_cast<std::ptrdiff_t>(cursor_), runner);
    ++cursor_;  // the cursor stays on the current runner
}

}  // namespace SYM
