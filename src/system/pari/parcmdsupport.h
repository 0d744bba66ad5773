#pragma once
// What the parameter script commands share: names to ids, session variables
// to values, and the attribute of a variant.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fatal/assertionfailed.h"
#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/isercontext.h"

namespace PARI {

// What a command without a parameter shows when written: id 157 ("TQX_ACTUAL_MAX_SPEED"), long 900.
constexpr int32_t kExampleParamId = 157;
constexpr int32_t kExampleParamValue = 900;

// The catalogue id of the name, -1 when the catalogue does not know it.
int32_t findParamId(const std::string& name);
// The catalogue name of the id, "UNDEF" for one outside the catalogue.
const char* paramNameOf(int32_t id);
// The catalogue type of the id (0 for one outside the catalogue).
uint32_t paramTypeOf(int32_t id);
// True for the catalogue types bool, long and float.
bool isNumericType(uint32_t type);
// x cut toward zero, held in the int32 range (NaN gives 0).
int32_t saturateToLong(double x);
// A variant of the numeric catalogue type from a session variable's value: bool
// (x cut is not 0), long (x cut) or float; null for another type.
CVariant* numberToVariant(double x, uint32_t type);
// A bool, long or float variant as the double a session variable holds.
bool variantToNumber(const CVariant* value, double& x);
// A "NAME::LAYER" reference: the id (-1 unknown) and the layer (TEMP unless a
// second part names DEFAULT, USER or TEMP). True when the id is known.
bool parseParamNameAndLayer(const std::string& text, int32_t& id, int32_t& layer);
// The check of a published parameter against an expected value: with a value,
// the effective value equals it; without one, there is no effective value or it
// is null. Nothing published holds only when nothing is expected.
bool holdsValue(const MMU::CRcPtrConst<CParameter>& published, const CVariant* expected);
// The variant attribute "name" over the command's variant pointer.
void addVariantAttribute(SERI::ISerContext& context, const char* name, CVariantPtr& value);

// Runs write with "ParamName" shown as the catalogue name of the id, or as the
// example (and an empty value as the example's) while the id is unknown; the
// command keeps what it holds.
void writeShowingExample(int32_t id, std::string& name, CVariantPtr* value, const std::function<void()>& write);
// The range test of a vector of bounds (ascending; the 1st opens an interval,
// the 2nd closes it ...): near a bound by less than the tolerance, or inside
// an interval, a bound itself included.
bool rangeContains(const std::vector<double>& bounds, double value, double tolerance);

// A command's receiver of the announcements of its id: hands each parameter to
// the command's onParameterChanged, on the thread that made the receiver.
template <typename Command>
class TParameterChangedReceiver : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Fatal without an owner.
    explicit TParameterChangedReceiver(Command* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }
    void onMsgPARParameterChanged(const CMsgPARParameterChanged& message) override {
        owner_->onParameterChanged(message.getParameter());
    }

private:
    Command* owner_;
};

// Starts the wait of a confirmed or check command for the published value of
// its id: listens before it checks, so an announcement between the two is not
// lost; without a time-out (0) it only checks. Answers the outcome when the
// check decides it (listening then ends), nothing while the command waits.
template <typename Command, typename Receiver>
std::optional<bool> startPublishedWait(Command* command, Receiver*& receiver, int32_t id, int32_t timeoutMs) {
    if (timeoutMs != 0) {
        if (receiver == nullptr) receiver = new Receiver(command);
        receiver->subscribe(id, true);
    }
    if (command->isFulfilled(CMsgPARParameterChanged::getCurrentParameter(id))) {
        if (receiver != nullptr) receiver->subscribe(id, false);
        return true;
    }
    if (timeoutMs == 0) return false;
    return std::nullopt;
}

// A command's receiver of the change requests of its id: hands each requested
// parameter to the command's onChangeRequest.
template <typename Command>
class TChangeRequestReceiver : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Fatal without an owner.
    explicit TChangeRequestReceiver(Command* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }
    void onMsgPARChangeParameter(const CMsgPARChangeParameter& message) override {
        owner_->onChangeRequest(message.getParameter());
    }

private:
    Command* owner_;
};

}  // namespace PARI
