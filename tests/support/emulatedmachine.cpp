#include "support/emulatedmachine.h"

#include <gtest/gtest.h>

#include "pfe/cderivation.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cinputexpression.h"
#include "pfe/crotor.h"
#include "platform/registrystore.h"
#include "support/textstore.h"

namespace testsupport {

const char* const kDriveSpeedConversion =
    "<root><UMS_CDrive ID=\"1\" VERSION=\"0\"><SpeedFactor>1000 </SpeedFactor>"
    "<SpeedDivisor>1000 </SpeedDivisor><SpeedOffset>100000 </SpeedOffset>"
    "<SpeedDac55rpm>55 </SpeedDac55rpm><HammerObserver v=\"UMS_CHammerObserver\">"
    "<Pulser v=\"UMS_CPulseByBrake\"></Pulser></HammerObserver>"
    "<BrakeObserver v=\"UMS_CBrakeObserver\"></BrakeObserver></UMS_CDrive></root>";

EmulatedMachine::EmulatedMachine(msgitest::Threads& threads, OMThread* thread, const std::vector<std::string>& forget)
    : threads_(threads), thread_(thread) {
    platform::RegistryStore& store = platform::RegistryStore::instance();
    for (const std::string& key : forget)
        store.deleteValue("Software\\Corvane\\Tqx\\PFE\\Expressions\\" + key, "Value");
    threads_.runOn(thread_, [&] {
        space_ = std::make_unique<PFE::CExpressionNamespace>();
        space_->loadText(authoredText("EmulatedMachine1.xml"), "EmulatedMachine1.xml");
        space_->resolve();
    });
}

EmulatedMachine::~EmulatedMachine() {
    threads_.runOn(thread_, [&] { space_.reset(); });
    threads_.drain();
}

PFE::CExpression* EmulatedMachine::top(const char* name) const { return space_->getExpressions().at(name); }

void EmulatedMachine::setItem(const char* name, double value) {
    auto* item = dynamic_cast<PFE::CInputExpression*>(top(name));
    ASSERT_NE(item, nullptr) << name;
    threads_.runOn(thread_, [&] { item->changeValue(value); });
    threads_.drain();
}

void EmulatedMachine::step(int n, const std::vector<const char*>& tickers) {
    stepMachine(threads_, thread_, *space_, n, tickers);
}

void stepMachine(msgitest::Threads& threads, OMThread* thread, PFE::CExpressionNamespace& space, int n,
                 const std::vector<const char*>& tickers) {
    std::vector<PFE::CExpression*> expressions;
    for (const char* name : tickers) expressions.push_back(space.getExpressions().at(name));
    for (int i = 0; i < n; ++i) {
        threads.advance(1);
        threads.runOn(thread, [&] {
            for (PFE::CExpression* expression : expressions) {
                if (auto* rotor = dynamic_cast<PFE::CRotor*>(expression))
                    rotor->tick();
                else if (auto* derivation = dynamic_cast<PFE::CDerivation*>(expression))
                    derivation->tick();
            }
        });
        threads.drain();
    }
}

}  // namespace testsupport
