/*
 * Has the controller recompute and publish the thread tension on range, scope and value changes
 * and on entering the scope, without using the base handlers.
 */
#include "swc/coutopthreadtension.h"

#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr int32_t kTensionId = PARI::SEW_THREAD_TENSION;

}  // namespace

COutOpThreadTension::COutOpThreadTension(ISewingController* controller) : COutOperation(controller) {}

void COutOpThreadTension::updateThreadTensionIfOwnId(int32_t id) {
    // Events for other ids skip the recomputation, but publishThreadTension still publishes for
    // them.
    if (id == kTensionId) controller().updateThreadTension();
}

void COutOpThreadTension::publishThreadTension(int32_t id) {
    updateThreadTensionIfOwnId(id);
    controller().publishThreadTension(0.0);
}

void COutOpThreadTension::onCLChangeRange(int32_t id) { publishThreadTension(id); }
void COutOpThreadTension::onCLChangeScope(int32_t id) { publishThreadTension(id); }
void COutOpThreadTension::onCLChangeValue(int32_t id) { publishThreadTension(id); }
void COutOpThreadTension::onCLEnterScope(int32_t id) { publishThreadTension(id); }

void COutOpThreadTension::onCLExitScope(int32_t id) {
    // Leaving runs the base handler for entering on purpose, so that a tension is published rather
    // than cleared; the recomputation comes after it.
    COutOperation::onCLEnterScope(id);
    updateThreadTensionIfOwnId(id);
}

}  // namespace SWC
