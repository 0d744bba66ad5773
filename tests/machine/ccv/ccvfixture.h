/*
 * Runs the code under test on one thread and a scripted counterpart on another, and turns the
 * messages that come back into text lines a test can compare in order. A test acts through the
 * fixture's helpers, which run a send on the counterpart's thread and then drain the threads, so
 * that the replies are logged before the helper returns. The log is filled on the counterpart's
 * thread and taken on the test's, under one mutex. The fixture installs its own store as the
 * global one and takes it out again at teardown, after the counterpart is gone.
 */
#pragma once
// What the condition-check tests share: a working thread "CCV" for the
// package's objects, a peer on another thread that sends requests, item
// states, parameters and modes and logs what comes back, and a store that
// serves stored objects from XML texts.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ccvi/cmsgccvconditionsetusercancelled.h"
#include "ccvi/cmsgccvignoreconditionset.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "seri/istreamer.h"
#include "support/poolcheck.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace ccv_tests {

namespace ccvtest {

using namespace CCVI;
using MMU::CRcPtrConst;
using PARI::CParameter;
using PARI::CVariant;

// Stored objects as XML texts by class name.
class TextStore : public PARI::IParamSetStore {
public:
    bool loadObject(SERI::IComplexType& object) override {
        // Noted before the lookup, so failed attempts appear in the list too.
        loads.push_back(object.getClassName());
        auto it = texts.find(object.getClassName());
        // A class name without a text fails the load and leaves the object untouched.
        return it != texts.end() && testsupport::loadText(it->second, object);
    }
    // Refuses every store, so the texts change only when a test changes them.
    bool storeObject(SERI::IComplexType&) override { return false; }

    std::map<std::string, std::string> texts;
    std::vector<std::string> loads;
};

// The other side of the condition checks: sends and logs, on its own thread.
// Its item-state receiver is attached on demand (watchItems).
class Peer : public CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver,
             public CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
             public CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledReceiver,
             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
             public CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver {
public:
    using ItemReceiver = CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver;
    // The receiver bases are constructed before this body runs; the item one is detached again so
    // that item states stay out of the log until a test asks for them.
    Peer() { ItemReceiver::detachFromChannel(); }
    void watchItems() { ItemReceiver::attachToChannel(&CMsgCCVConditionItemStateChanged::channel()); }

    void onMsgCCVConditionSetResult(const CMsgCCVConditionSetResult& m) override {
        log.add(m.getConditionName() + (m.getOk() ? ":ok" : ":not ok"));
    }
    void onMsgCCVConditionItemViolated(const CMsgCCVConditionItemViolated& m) override {
        log.add("violated " + std::to_string(m.getConditionItem()));
    }
    void onMsgCCVConditionSetUserCancelled(const CMsgCCVConditionSetUserCancelled& m) override {
        log.add(m.getConditionName() + ":cancelled");
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        // The pointer may be null; a missing value and one that is no bool are both logged as "?".
        const CVariant* v = m.getParameter()->getValue(CParameter::TEMP, true);
        log.add("request " + std::to_string(m.getParameter()->getId()) + "=" +
                (v != nullptr && v->isBool() ? (v->asBool() ? "true" : "false") : "?"));
    }
    void onMsgCCVConditionItemStateChanged(const CMsgCCVConditionItemStateChanged& m) override {
        log.add("item " + std::to_string(m.getConditionItem()) + (m.getFulFilled() ? " ok" : " violated") +
                (m.getNeedsUserConfirmation() ? " confirm" : ""));
    }

    // Takes every logged line.
    std::vector<std::string> take() {
        // Swapping under the lock empties the log in the same step, so the next take() holds just
        // the lines that came after this one.
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<std::string> lines;
        lines.swap(lines_);
        return lines;
    }

    struct {
        // Points back to the enclosing object, which must therefore stay at its address; the mutex
        // member already rules out copying it.
        Peer* self;
        void add(const std::string& line) {
            std::lock_guard<std::mutex> guard(self->mutex_);
            self->lines_.push_back(line);
        }
    } log{this};
    CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender check;
    CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender assertSet;
    CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender ignore;
    CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender item;
    CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender confirm;
    CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender cancel;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameter;
    MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender mode;

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class CcvTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        // The global pointer refers to a member of this fixture, hence the reset to null in
        // TearDown.
        PARI::IParamSetStore::setInstance(&store);
        ccv = threads.thread("CCV", 20);
        other = threads.thread("Other", 25);
        // Made on its own thread, where its senders and receivers are then used and finally
        // destroyed.
        threads.runOn(other, [this] { peer = std::make_unique<Peer>(); });
    }
    void TearDown() override {
        // Messages still under way are handled while the peer exists; the second drain settles
        // what its destruction sets off.
        threads.drain();
        threads.runOn(other, [this] { peer.reset(); });
        threads.drain();
        PARI::IParamSetStore::setInstance(nullptr);
    }

    // Runs fn on the peer's thread, then lets everything settle.
    template <class F>
    void onPeer(F fn) {
        // fn outlives both calls, so the lambda may hold it by reference.
        threads.runOn(other, [&] { fn(*peer); });
        threads.drain();
    }
    void publish(int32_t id, CVariant* value) {
        // The new parameter goes straight into a counted pointer and takes the value along:
        // callers pass a fresh CVariant and do not delete it.
        onPeer([&](Peer& p) { p.parameter.send(CRcPtrConst<CParameter>(new CParameter(id, value))); });
    }
    void item(int32_t number, bool fulfilled, bool confirm = false) {
        onPeer([&](Peer& p) { p.item.send(number, fulfilled, confirm); });
    }
    void enterMode(int32_t runMode, int32_t subMode = 0) {
        onPeer([&](Peer& p) { p.mode.send(runMode, subMode); });
    }
    // Ticks of 10 ms, each followed by a drain.
    void advance(uint32_t ticks) {
        // Time moves in single ticks, so a test can stop just short of a limit: 59 ticks are 590
        // ms.
        for (uint32_t i = 0; i < ticks; ++i) threads.advance(1);
        threads.drain();
    }
    std::vector<double> published(int32_t id) {
        CRcPtrConst<CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
        // Without a value the result is one element, -999, and not an empty vector, so a caller
        // may index [0].
        if (!PARI::parameterHasValue(p, CParameter::TEMP, true)) return {-999};
        return p->getValue(CParameter::TEMP, true)->getDoubleVector();
    }

    msgitest::Threads threads;
    TextStore store;
    OMThread* ccv = nullptr;
    OMThread* other = nullptr;
    // Null before SetUp and after TearDown; onPeer dereferences it unchecked.
    std::unique_ptr<Peer> peer;
};

using Lines = std::vector<std::string>;

}  // namespace ccvtest

}  // namespace ccv_tests
