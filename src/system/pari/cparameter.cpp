/*
 * Holds the run-time behaviour of a setting: layered reading, range checks on writing, overrides,
 * change notification and instance counts per id. Reads of the effective TEMP value fall from TEMP
 * through USER to DEFAULT and are then clamped into the overrides, while the stored layers stay as
 * they were. Writes go through replace, which keeps the variants' reference counts right, and then
 * tell the observers kept in the additional data. That data exists only after an override or
 * observer was first needed, so code here tests additional_ before using it. Parsing of textual
 * parameter paths closes the file.
 */
#include "pari/cparameter.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "pari/cparameteradditionaldata.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "mmu/cuntypedmempool.h"
#include "pari/recordpools.h"
#include "pari/refcount.h"
#include "fatal/assertionfailed.h"

namespace PARI {

namespace {

// Both arrays are indexed directly by parameter id, so every access has to pass isTableId first.
std::atomic<uint32_t> gInstances[CParamInfo::PARAM_ID_LIMIT];
std::atomic<uint32_t> gPeakInstances[CParamInfo::PARAM_ID_LIMIT];

}  // namespace

void CParameter::CParameterCB::onParameterChanged(CParameter*) {}

// ---------------------------------------------------------------- counting

void CParameter::countId(uint16_t id) {
    if (!CParamInfo::isTableId(id)) return;
    const uint32_t now = gInstances[id].fetch_add(1) + 1;
    uint32_t peak = gPeakInstances[id].load();
    // When another thread changes the peak first, the failed exchange reloads peak and the test
    // runs again. With now 5 and peak 3, a rival storing 6 ends the loop and 6 stays; a rival
    // storing 4 leads to one more try.
    while (now > peak && !gPeakInstances[id].compare_exchange_weak(peak, now)) {
    }
}

void CParameter::uncountId(uint16_t id) {
    if (!CParamInfo::isTableId(id)) return;
    gInstances[id].fetch_sub(1);
}

uint32_t CParameter::getInstanceCount(uint16_t id) { return CParamInfo::isTableId(id) ? gInstances[id].load() : 0; }

uint32_t CParameter::getPeakInstanceCount(uint16_t id) {
    return CParamInfo::isTableId(id) ? gPeakInstances[id].load() : 0;
}

void CParameter::addRef() const { countUp(count_); }

// The count starts at 0, so a new parameter has no owner until someone calls addRef. One addRef
// followed by one release therefore destroys it. The destructor is private, which leaves this as
// the way to end a parameter's life.
void CParameter::release() const {
    if (countDown(count_) == 0) delete const_cast<CParameter*>(this);
}

void* CParameter::operator new(std::size_t size) {
    // The block comes from the pool kept for this class, so a request of another size is a broken
    // precondition.
    TQX_CHECK(size == sizeof(CParameter));
    return parameterPool().allocate();
}

void CParameter::operator delete(void* block) { parameterPool().free(block); }

// ------------------------------------------------------------ construction

CParameter::CParameter(uint16_t id, CVariant* defaultValue, CVariant* minValue, CVariant* maxValue) : id_(id) {
    TQX_CHECK(id != 0xFFFF);
    countId(id_);
    counted_ = true;
    replace(min_, minValue);
    replace(max_, maxValue);
    // With a variant in DEFAULT, an effective read finds something even when USER and TEMP are
    // unset.
    replace(layers_[DEFAULT], defaultValue != nullptr ? defaultValue : new CVariant());
}

// Leaves counted_ false and the layers empty. Whoever uses it must set id_, call countId and set
// counted_, otherwise the destructor does not count the id down.
CParameter::CParameter(StreamTag) {}

CParameter::~CParameter() {
    if (counted_) uncountId(id_);
    for (CVariant*& layer : layers_) replace(layer, nullptr);
    replace(min_, nullptr);
    replace(max_, nullptr);
    delete additional_;
    additional_ = nullptr;
}

// The copy shares the source's variants by reference count instead of duplicating them, so
// changing such a variant in place shows in both parameters. Overrides are taken along; observers
// and the clamped TEMP copy are not.
CParameter* CParameter::clone(const CParameter* source) {
    TQX_CHECK(source != nullptr);
    auto* copy = new CParameter(StreamTag{});
    copy->id_ = source->id_;
    countId(copy->id_);
    copy->counted_ = true;
    for (int32_t i = 0; i < LAYER_COUNT; ++i) replace(copy->layers_[i], source->layers_[i]);
    replace(copy->min_, source->min_);
    replace(copy->max_, source->max_);
    if (source->additional_ != nullptr) {
        copy->additional_ = new CParameterAdditionalData();
        copy->additional_->copyOverrides(*source->additional_);
    }
    return copy;
}

void CParameter::replace(CVariant*& slot, CVariant* value) {
    // Counting the new value up before releasing the old one matters when both are the same
    // variant: with a count of 1 it goes to 2 and back to 1, where the reverse order would destroy
    // it while it is being stored.
    if (value != nullptr) value->addRef();
    CVariant* old = slot;
    slot = value;
    if (old != nullptr) old->release();
}

CParameterAdditionalData& CParameter::additionalData() {
    if (additional_ == nullptr) additional_ = new CParameterAdditionalData();
    return *additional_;
}

void CParameter::notify() {
    if (additional_ != nullptr) additional_->notify(this);
}

bool CParameter::hasOverride() const {
    return additional_ != nullptr && (additional_->get(CParameterAdditionalData::MIN_OVERRIDE) != nullptr ||
                                      additional_->get(CParameterAdditionalData::MAX_OVERRIDE) != nullptr);
}

// ------------------------------------------------------------------ reading

uint32_t CParameter::getType() const { return CParamInfo::getType(id_); }

const char* CParameter::getName() const { return CParamInfo::getName(id_); }

// A layer outside DEFAULT to TEMP gives null. Without effective the raw slot is returned,
// unclamped. With effective, an unset USER yields DEFAULT. A slot that holds a null variant counts
// as set and ends the search. The returned pointer is not counted up for the caller.
CVariant* CParameter::getValue(int32_t layer, bool effective) const {
    if (layer < DEFAULT || layer > TEMP) return nullptr;
    if (effective && layer == TEMP) return getEffectiveTemp();
    CVariant* found = layers_[layer];
    for (int32_t l = layer - 1; effective && found == nullptr && l >= DEFAULT; --l) found = layers_[l];
    return found;
}

// The type comes from the catalogue entry of the id, not from the variant stored in the layer.
bool CParameter::hasNumericValue(int32_t layer, bool effective) const {
    const uint32_t type = getType();
    return (type == CVariant::TYPE_LONG || type == CVariant::TYPE_FLOAT) && !isValueNull(layer, effective);
}

bool CParameter::isLayerSet(int32_t layer) const {
    return layer >= DEFAULT && layer <= TEMP && layers_[layer] != nullptr;
}

// An override takes precedence even when it is a null variant; the limits then count as incomplete
// and nothing is checked against them.
CVariant* CParameter::getMinValue() const {
    if (additional_ != nullptr && additional_->get(CParameterAdditionalData::MIN_OVERRIDE) != nullptr)
        return additional_->get(CParameterAdditionalData::MIN_OVERRIDE);
    return min_;
}

CVariant* CParameter::getMaxValue() const {
    if (additional_ != nullptr && additional_->get(CParameterAdditionalData::MAX_OVERRIDE) != nullptr)
        return additional_->get(CParameterAdditionalData::MAX_OVERRIDE);
    return max_;
}

// Considers the parameter's own limit only, whatever override is set.
bool CParameter::hasNoMinValue() const { return min_ == nullptr || min_->isNull(); }

bool CParameter::hasNoMaxValue() const { return max_ == nullptr || max_->isNull(); }

// ----------------------------------------------------------------- limits

namespace {
// A range needs both ends. With a minimum of 0 and a null maximum, a value of -5 is not out of
// range.
bool limitsComplete(const CVariant* minValue, const CVariant* maxValue) {
    return minValue != nullptr && maxValue != nullptr && !minValue->isNull() && !maxValue->isNull();
}

// Compares in the value's own type with both limits included: for 0 to 10, the value 10 is inside
// and 11 is outside. Types other than long and float are never outside.
inline bool outOfRange(const CVariant& value, const CVariant* minValue, const CVariant* maxValue) {
    if (!limitsComplete(minValue, maxValue)) return false;
    if (value.isLong()) {
        const int32_t v = value.asLong();
        return v < minValue->asLong() || v > maxValue->asLong();
    }
    if (value.isFloat()) {
        const float v = value.asFloat();
        return v < minValue->asFloat() || v > maxValue->asFloat();
    }
    return false;
}
}  // namespace

bool CParameter::isOutOfRange(const CVariant& value, const CVariant* minValue, const CVariant* maxValue) {
    return outOfRange(value, minValue, maxValue);
}

// Requires additional_ to be set, which getEffectiveTemp checks. With own limits 0 to 100, a
// maximum override of 60 and TEMP at 80, the caller gets a copy holding 60 while the layer keeps
// 80, so clearing the override brings 80 back.
CVariant* CParameter::overriddenTemp(CVariant* found) const {
    const CVariant* minOverride = additional_->get(CParameterAdditionalData::MIN_OVERRIDE);
    const CVariant* maxOverride = additional_->get(CParameterAdditionalData::MAX_OVERRIDE);
    if (minOverride == nullptr && maxOverride == nullptr) return found;
    // getMinValue and getMaxValue.
    const CVariant* minValue = minOverride != nullptr ? minOverride : min_;
    // Each side is chosen separately: a lone maximum override works together with the parameter's
    // own minimum.
    const CVariant* maxValue = maxOverride != nullptr ? maxOverride : max_;
    if (!outOfRange(*found, minValue, maxValue)) return found;
    // Parameters carried by messages are read on several threads at once.
    static std::mutex clampMutex;
    std::lock_guard<std::mutex> guard(clampMutex);
    // The copy is filled afresh on each clamped read, because the value or the limits may have
    // changed since the last one.
    CVariant* clamped = additional_->get(CParameterAdditionalData::CLAMPED_TEMP);
    if (clamped != nullptr) {
        *clamped = *found;
    } else {
        clamped = new CVariant(*found);
        additional_->set(CParameterAdditionalData::CLAMPED_TEMP, clamped);
    }
    clampInto(*clamped, minValue, maxValue);
    return clamped;
}

void CParameter::clampInto(CVariant& value, const CVariant* minValue, const CVariant* maxValue) {
    if (!limitsComplete(minValue, maxValue)) return;
    if (value.isLong()) {
        // The maximum is applied last and so wins if the limits cross: with minimum 10 and maximum
        // 5, a value of 7 becomes 10 and then 5.
        if (value.asLong() < minValue->asLong()) value = minValue->asLong();
        if (value.asLong() > maxValue->asLong()) value = maxValue->asLong();
    } else if (value.isFloat()) {
        if (value.asFloat() < minValue->asFloat()) value = minValue->asFloat();
        if (value.asFloat() > maxValue->asFloat()) value = maxValue->asFloat();
    }
}

// ------------------------------------------------------------------ writing

void CParameter::setDefaultValue(CVariant* value) {
    replace(layers_[DEFAULT], value);
    notify();
}

// The USER layer takes the value without a range check. Overrides still act on it later, when it
// is read as the effective TEMP value.
void CParameter::setUserValue(CVariant* value) {
    replace(layers_[USER], value);
    notify();
}

// Accepts, clamps or drops the value depending on the limits in force. Clamping changes the passed
// variant itself, so a caller that shares its variant with others should pass a clone.
void CParameter::setTempValue(CVariant* value) {
    if (value == nullptr) {
        replace(layers_[TEMP], nullptr);
        notify();
        return;
    }
    // Holds a reference for the length of the call, so a freshly made variant that no layer takes
    // is destroyed on return.
    CVariantPtr hold(value);
    if (!isOutOfRange(*value, getMinValue(), getMaxValue())) {
        // Decided before the slot is replaced, since the old value is needed for the comparison.
        // Writing 5 over an equal 5 stores the new variant but tells nobody.
        const bool tell =
            additional_ != nullptr && (layers_[TEMP] == nullptr || !CVariant::equals(layers_[TEMP], value));
        replace(layers_[TEMP], value);
        if (tell) notify();
        return;
    }
    // Without overrides the value failed against the parameter's own limits: 130 in a range of 0
    // to 100 is stored as 100, and observers are told without a comparison.
    if (!hasOverride()) {
        clampInto(*value, min_, max_);
        replace(layers_[TEMP], value);
        notify();
        return;
    }
    // Outside the overrides: a set TEMP stays; an unset one takes the value
    // clamped into the parameter's own limits.
    if (layers_[TEMP] != nullptr) return;
    // Example with own limits 0 to 100 and a maximum override of 60: an incoming 80 is dropped if
    // TEMP holds 50. If TEMP is unset, 80 is stored, and effective reads give 60 until the
    // override is cleared.
    clampInto(*value, min_, max_);
    replace(layers_[TEMP], value);
    notify();
}

void CParameter::setTempFloat(float value) { setTempValue(new CVariant(value, static_cast<uint16_t>(getType()))); }

// The number travels as a float and the variant is built for the catalogue type; whole numbers up
// to 16777216 pass through a float exactly.
void CParameter::setTempLong(int32_t value) {
    setTempValue(new CVariant(static_cast<float>(value), static_cast<uint16_t>(getType())));
}

void CParameter::setTempBool(bool value) {
    setTempValue(new CVariant(value ? 1.0f : 0.0f, static_cast<uint16_t>(getType())));
}

void CParameter::setUserFloat(float value) { setUserValue(new CVariant(value, static_cast<uint16_t>(getType()))); }

void CParameter::setUserLong(int32_t value) {
    setUserValue(new CVariant(static_cast<float>(value), static_cast<uint16_t>(getType())));
}

void CParameter::setUserBool(bool value) {
    setUserValue(new CVariant(value ? 1.0f : 0.0f, static_cast<uint16_t>(getType())));
}

// A TEMP value already stored is not clamped again; without overrides the new limit takes effect
// at the next setTempValue.
void CParameter::setMinValue(CVariant* value) {
    TQX_CHECK(value != nullptr);
    replace(min_, value);
    notify();
}

void CParameter::setMaxValue(CVariant* value) {
    TQX_CHECK(value != nullptr);
    replace(max_, value);
    notify();
}

// Leaves the layers alone: the override acts when the effective TEMP value is read and when a new
// TEMP value is set.
void CParameter::setMinOverride(CVariant* value) {
    TQX_CHECK(value != nullptr);
    additionalData().set(CParameterAdditionalData::MIN_OVERRIDE, value);
    notify();
}

void CParameter::setMaxOverride(CVariant* value) {
    TQX_CHECK(value != nullptr);
    additionalData().set(CParameterAdditionalData::MAX_OVERRIDE, value);
    notify();
}

void CParameter::clearMinOverride() {
    if (additional_ != nullptr) {
        additional_->set(CParameterAdditionalData::MIN_OVERRIDE, nullptr);
        // The copy was clamped with the old override, so it goes too. If the maximum override is
        // still set, the next read that needs a copy makes a new one.
        additional_->set(CParameterAdditionalData::CLAMPED_TEMP, nullptr);
    }
    notify();
}

void CParameter::clearMaxOverride() {
    if (additional_ != nullptr) {
        additional_->set(CParameterAdditionalData::MAX_OVERRIDE, nullptr);
        additional_->set(CParameterAdditionalData::CLAMPED_TEMP, nullptr);
    }
    notify();
}

// Notifies even when TEMP was already unset, unlike clearLayer.
void CParameter::clearTempValue() {
    replace(layers_[TEMP], nullptr);
    notify();
}

// Returns whether a value was really removed and notifies only then. USER is cleared only for ids
// whose catalogue flags allow it; asking for DEFAULT is a broken precondition.
bool CParameter::clearLayer(int32_t layer) {
    TQX_CHECK(layer == USER || layer == TEMP);
    bool cleared = false;
    if (layer == USER) {
        if ((CParamInfo::getFlags(id_) & PARAM_FLAG_USER_CLEARABLE) != 0 && layers_[USER] != nullptr) {
            replace(layers_[USER], nullptr);
            cleared = true;
        }
    } else {
        cleared = layers_[TEMP] != nullptr;
        replace(layers_[TEMP], nullptr);
    }
    if (cleared) notify();
    return cleared;
}

void CParameter::addObserver(CParameterCB* callback) { additionalData().addCallback(callback); }

void CParameter::removeObserver(CParameterCB* callback) {
    if (additional_ != nullptr) additional_->removeCallback(callback);
}

// Two parameters are equal when id and effective TEMP value agree; differing limits or hidden
// lower layers do not matter.
bool CParameter::equals(const CParameter& other) const {
    return id_ == other.id_ && CVariant::equals(getValue(TEMP, true), other.getValue(TEMP, true));
}

// Orders by effective TEMP value alone, compared as this parameter's type; the ids play no part.
bool CParameter::lessThan(const CParameter& other) const {
    return CVariant::lessThan(getValue(TEMP, true), other.getValue(TEMP, true), static_cast<uint16_t>(getType()));
}

bool parameterHasValue(const MMU::CRcPtr<CParameter>& parameter, int32_t layer, bool effective) {
    return !parameter.isNull() && !parameter->isValueNull(layer, effective);
}

bool parameterHasValue(const MMU::CRcPtrConst<CParameter>& parameter, int32_t layer, bool effective) {
    return !parameter.isNull() && !parameter->isValueNull(layer, effective);
}

// -------------------------------------------------------------------- paths

bool parseParameterPath(const std::string& text, int16_t& id, int32_t& layer) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type pos = text.find("::", start);
        if (pos == std::string::npos) break;
        parts.push_back(text.substr(start, pos - start));
        start = pos + 2;
    }
    // Adds the text after the last separator. "Name::" leaves nothing after it and counts as one
    // part, while an empty text gives one empty part.
    if (start < text.size() || parts.empty()) parts.push_back(text.substr(start));
    id = CParamInfo::getId(parts.empty() ? "" : parts[0].c_str());
    layer = CParameter::TEMP;
    // "Name::USER" selects USER. An unknown layer word, or more than two parts, leaves TEMP
    // selected and does not make the call fail; only an unknown name does.
    if (parts.size() == 2) {
        if (parts[1] == "DEFAULT")
            layer = CParameter::DEFAULT;
        else if (parts[1] == "USER")
            layer = CParameter::USER;
        else if (parts[1] == "TEMP")
            layer = CParameter::TEMP;
    }
    return id != -1;
}

}  // namespace PARI
