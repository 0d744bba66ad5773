/*
 * Turns one published parameter into the readings, looks and text a widget shows, with special
 * cases by parameter number. onParameterChanged brings in a new parameter; the readings are
 * computed from it on demand, and only the text is buffered. setValue goes the other way: it
 * adjusts the input and sends a request through the owner, leaving the held parameter alone until
 * a publication comes back. Missing and non-numeric values read as 0, so hasValue is what tells a
 * missing value from a real 0.
 */
#include "uici/cuiparamadapter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "uici/cuiparameters.h"

namespace UICI {

using PARI::CParameter;
using PARI::CVariant;

namespace {

std::optional<float> gScaleXMaximum;

bool isNumeric(const CVariant* v) { return v != nullptr && (v->isBool() || v->isLong() || v->isFloat()); }

float readingOf(const CVariant* v) { return isNumeric(v) ? v->asFloat() : 0.0f; }

// To the nearest multiple of the step, halves away from zero.
float roundToStep(float v, float step) { return static_cast<float>(std::round(v / step)) * step; }

// The value of another number's last published parameter as a bool; none
// when that number has no value.
std::optional<bool> currentFlag(int32_t number) {
    // Looks at the last publication directly, so the other number needs no adapter. No value gives
    // nullopt, which callers treat differently from false.
    const MMU::CRcPtrConst<CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(number);
    if (!PARI::parameterHasValue(current, CParameter::TEMP, true)) return std::nullopt;
    return current->getValue(CParameter::TEMP, true)->asBool();
}

// Cut toward zero into the int range; NaN is 0.
int32_t cutToInt(double v) { return PARI::CVariant::truncateToLong(v); }

// snprintf's answer as the size the text needs, never below the capacity.
int32_t neededSize(int written, int32_t capacity) { return written + 1 > capacity ? written + 1 : capacity; }

// Thread tensions: in thousandths on a grid of 25.
int32_t tensionGrid(float x) { return static_cast<int32_t>((int64_t{cutToInt(x * 1000.0)} + 12) / 25 * 25); }

bool isOperatingTime(int32_t number) { return (number >= 450 && number <= 452) || (number >= 468 && number <= 473); }

}  // namespace

// ------------------------------------------------------------ text provider

CUIParamAdapter::CValueTextProvider::CValueTextProvider(CUIParamAdapter* adapter)
    : adapter_(adapter), buffer_(new char[kInitialCapacity]) {
    TQX_CHECK(adapter_ != nullptr);
    buffer_[0] = '\0';
}

CUIParamAdapter::CValueTextProvider::~CValueTextProvider() { delete[] buffer_; }

const char* CUIParamAdapter::CValueTextProvider::text() {
    // A text that does not fit is formatted twice: the first pass answers the size, the second
    // fills the larger buffer. A string of 30 characters answers 31, so the 20 bytes are replaced
    // by 31. The provider owns the buffer, and a pointer handed out earlier ends with such a
    // replacement.
    if (!dirty_) return buffer_;
    dirty_ = false;
    const int32_t needed = adapter_->formatText(buffer_, capacity_);
    if (needed > capacity_) {
        delete[] buffer_;
        buffer_ = new char[needed];
        capacity_ = needed;
        adapter_->formatText(buffer_, capacity_);
    }
    return buffer_;
}

// ------------------------------------------------------------------ adapter

CUIParamAdapter::CUIParamAdapter(int32_t number) : number_(number) {}

// The parameter is dereferenced for its number, so it must not be null here. No owner is set, so
// setValue does nothing.
CUIParamAdapter::CUIParamAdapter(const MMU::CRcPtrConst<CParameter>& parameter)
    : parameter_(parameter), number_(parameter->getId()) {}

CUIParamAdapter::~CUIParamAdapter() {
    if (textProvider_) textProvider_->release();
    // The cache calls parameterNumber() on this adapter during detach, so this must run while the
    // number still exists. A cache that went first has already set the owner to null.
    if (CUIParameters* cache = owner()) cache->detach(this);
}

void CUIParamAdapter::onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    // The parameter and the dirty mark come before the notification, because observers may read
    // the value or the text while being notified.
    parameter_ = parameter;
    if (textProvider_) textProvider_->setDirty();
    notifyObservers();
}

UIF::IUIFTextProvider* CUIParamAdapter::textProvider() {
    if (!textProvider_) {
        textProvider_ = new CValueTextProvider(this);
        textProvider_->retain();
    }
    return textProvider_;
}

const CVariant* CUIParamAdapter::valueVariant() const {
    return parameter_.isNull() ? nullptr : parameter_->getValue(CParameter::TEMP, true);
}

const CVariant* CUIParamAdapter::defaultVariant() const {
    return parameter_.isNull() ? nullptr : parameter_->getValue(CParameter::DEFAULT, true);
}

bool CUIParamAdapter::hasValue() const {
    const CVariant* v = valueVariant();
    return v != nullptr && !v->isNull();
}

// The scaled difference is cut toward zero, so anything under one whole unit counts as equal: a
// difference of 0.00005 gives 0.5 and then 0, one of 0.0002 gives 2.
bool CUIParamAdapter::nearlyEqual(float a, float b) { return cutToInt((a - b) * 10000.0f) == 0; }

void CUIParamAdapter::setScaleXMaximum(std::optional<float> maximum) { gScaleXMaximum = maximum; }

std::optional<float> CUIParamAdapter::scaleXMaximum() { return gScaleXMaximum; }

float CUIParamAdapter::value() { return readingOf(valueVariant()); }

float CUIParamAdapter::defaultValue() { return readingOf(defaultVariant()); }

// Fixed answers by number come first, then the parameter's own limit, then the last element of a
// vector value, and 1 when none of these exist.
float CUIParamAdapter::maximum() {
    float result = 1.0f;
    if (parameter_.isNull() || number_ == 3 || number_ == 4 || number_ == 216) {
        result = 1.0f;
    } else if (number_ == 334 || number_ == 338) {
        result = 361.0f;
    } else if (const CVariant* max = parameter_->getMaxValue()) {
        result = isNumeric(max) ? max->asFloat() : 1.0f;
    } else if (const CVariant* v = valueVariant();
               v != nullptr && v->isDoubleVector() && !v->getDoubleVector().empty()) {
        result = static_cast<float>(v->getDoubleVector().back());
    }
    // Applied last, so the shared maximum wins over the parameter's limit and also holds while
    // there is no parameter.
    if (number_ == 215 && gScaleXMaximum) result = *gScaleXMaximum;
    return result;
}

// Mirrors maximum() with the first element of a vector value and 0 as the fallback. 215 stays at 0
// whatever shared maximum is set.
float CUIParamAdapter::minimum() {
    if (parameter_.isNull() || number_ == 3 || number_ == 4 || number_ == 215 || number_ == 216) return 0.0f;
    if (number_ == 334 || number_ == 338) return -361.0f;
    if (const CVariant* min = parameter_->getMinValue()) return isNumeric(min) ? min->asFloat() : 0.0f;
    const CVariant* v = valueVariant();
    if (v != nullptr && v->isDoubleVector() && !v->getDoubleVector().empty())
        return static_cast<float>(v->getDoubleVector().front());
    return 0.0f;
}

void CUIParamAdapter::setValue(float v) {
    CUIParameters* cache = owner();
    if (!cache) return;
    // Snapped before the clamp below, so a limit off the grid is still kept. With a step of 0.025,
    // 0.07 is 2.8 steps and becomes 3 steps, 0.075.
    if (number_ == 14 || number_ == 131) {
        v = roundToStep(v, 0.025f);
    } else if (number_ == 214) {
        v = roundToStep(v, 0.2f);
    }
    // One turn is added or taken off: -30 becomes 330, 370 becomes 10 and 360 becomes 0. It
    // happens once, so only inputs from -360 to below 720 end up from 0 to below 360.
    if (number_ == 334 || number_ == 338) {
        if (v < 0.0f) {
            v += 360.0f;
        } else if (v >= 360.0f) {
            v -= 360.0f;
        }
    }
    if (!parameter_.isNull()) {
        // Clamped only to limits the parameter carries. Without the null tests the fallbacks of
        // maximum() and minimum() would apply, and a 5 for a parameter with no maximum would be
        // sent as 1.
        if (parameter_->getMaxValue() != nullptr && v > maximum()) v = maximum();
        if (parameter_->getMinValue() != nullptr && v < minimum()) v = minimum();
    }
    // The type registered for the number decides, not the value held, so a request can be sent
    // before anything was published. A long is cut, not rounded: 7.9 is sent as 7.
    switch (PARI::CParamInfo::getType(static_cast<uint16_t>(number_))) {
        case CVariant::TYPE_BOOL:
            cache->sendBool(number_, v > 0.0f);
            break;
        case CVariant::TYPE_LONG:
            cache->sendLong(number_, cutToInt(v));
            break;
        default:
            cache->sendFloat(number_, v);
            break;
    }
}

bool CUIParamAdapter::isSelected() {
    // Selected when value, default and both limits coincide, so the range leaves one choice. The
    // default must exist, because a missing one would read as 0 and match a range fixed at 0.
    if (!parameter_.isNull() && isNumeric(valueVariant()) && parameter_->getMaxValue() != nullptr &&
        parameter_->getMinValue() != nullptr && defaultVariant() != nullptr && !defaultVariant()->isNull()) {
        const float v = value();
        if (nearlyEqual(v, defaultValue()) && nearlyEqual(v, minimum()) && nearlyEqual(v, maximum())) return true;
    }
    if (number_ == 316 && hasValue()) return value() < 0.0f;
    return false;
}

bool CUIParamAdapter::isEnabled() {
    if (!hasValue()) return false;
    const float v = value();
    // A range of one point leaves nothing to set. Parameters without limits pass, since the
    // fallbacks 0 and 1 differ.
    if (v == maximum() && v == minimum()) return false;
    if (number_ == 215 || number_ == 216) return !isSelected();
    return true;
}

bool CUIParamAdapter::isActive() {
    if (!hasValue()) return false;
    const CVariant* v = valueVariant();
    // A bool is active when true, whatever its default; the numbers below are reached only by
    // other types.
    if (v->isBool()) return value() != 0.0f;
    switch (number_) {
        case 14:
        case 131:
            // Compared on the grid, so small deviations do not count. With a default of 0.5 (grid
            // 500), 0.51 stays at 500 and is inactive, while 0.52 lands on 525 and is active.
            return std::abs(tensionGrid(value()) - tensionGrid(defaultValue())) >= 25;
        case 25:
        case 26:
            // The value must also reach 1 in size: 0.4 is cut to 0 and stays inactive even if the
            // default is 50.
            return !nearlyEqual(value(), defaultValue()) && cutToInt(value()) != 0;
        case 85:
        case 86:
        case 87:
        case 93:
        case 94:
        case 95:
        case 96:
        case 101:
        case 110:
            return value() != 0.0f;
        case 160:
            // With a receiver for its change requests, every real difference from the default
            // counts. Without one there is a tolerance of 5 on either side: for a default of 100,
            // 105 is inactive and 106 active.
            if (PARI::CMsgPARChangeParameter::getReceiverCount(160) > 0) return !nearlyEqual(value(), defaultValue());
            return value() > defaultValue() + 5.0f || value() < defaultValue() - 5.0f;
        case 167:
            if (owner()) {
                // The opposite of the other number's flag; without an owner or a published flag
                // the answer is inactive.
                if (const std::optional<bool> lms = currentFlag(122)) return !*lms;
            }
            return false;
        case 313:
            return value() >= 9.0f && value() <= 13.0f;
        case 337: {
            if (value() > 25.0f) return false;
            if (owner()) {
                // An optional without a value equals neither false nor true, so an unpublished
                // flag does not switch this off; only a known false for 89 or a known true for 440
                // does.
                if (currentFlag(89) == false) return false;
                if (currentFlag(440) == true) return false;
            }
            return true;
        }
        case 395:
            if (owner()) {
                if (const std::optional<bool> counter = currentFlag(314)) return !*counter;
            }
            return false;
        case 525:
        case 534: {
            const CVariant* d = defaultVariant();
            // Compared as strings, since value() and defaultValue() both read 0 for text and would
            // never differ.
            return v->isString() && d != nullptr && d->isString() && v->asString() != d->asString();
        }
        default:
            return !nearlyEqual(value(), defaultValue());
    }
}

bool CUIParamAdapter::isVisible() {
    bool visible = hasValue();
    // Shown even with no value, unlike the other numbers. 393 below also follows the flag of 512,
    // but stays visible while that flag has no value.
    if (!visible && number_ == 54) visible = true;
    if (visible && number_ == 393) {
        if (const std::optional<bool> autoTie = currentFlag(512)) visible = *autoTie;
    }
    return visible;
}

// -------------------------------------------------------------------- text

int32_t CUIParamAdapter::formatText(char* buffer, int32_t capacity) {
    // Set first, because the paths that print nothing rely on it for an empty text.
    if (capacity > 0) buffer[0] = '\0';
    if (!hasValue()) return 0;
    const CVariant* v = valueVariant();
    const size_t size = capacity > 0 ? static_cast<size_t>(capacity) : 0;
    switch (v->getType()) {
        case CVariant::TYPE_BOOL:
            return neededSize(std::snprintf(buffer, size, "%d", v->asBool() ? 1 : 0), capacity);
        case CVariant::TYPE_LONG:
            return formatLong(v->asLong(), buffer, capacity);
        case CVariant::TYPE_FLOAT:
            return formatFloat(v->asFloat(), buffer, capacity);
        case CVariant::TYPE_STRING: {
            const std::string& text = v->asString();
            if (capacity > 0) {
                const size_t n = std::min(text.size(), size - 1);
                std::memcpy(buffer, text.data(), n);
                buffer[n] = '\0';
                // A final 'N' is dropped from the copied text only: "12N" shows as "12".
                if ((number_ == 217 || number_ == 350) && n > 0 && buffer[n - 1] == 'N') buffer[n - 1] = '\0';
            }
            // Counted from the full text, so a short string answers less than the capacity; text()
            // only tests for more.
            return static_cast<int32_t>(text.size()) + 1;
        }
        default:
            return capacity;
    }
}

int32_t CUIParamAdapter::formatLong(int32_t n, char* buffer, int32_t capacity) {
    const size_t size = static_cast<size_t>(capacity);
    switch (number_) {
        case 22:
        case 23:
            if (n > 0) return neededSize(std::snprintf(buffer, size, "%d", n), capacity);
            // Zero and below show no number, only a mark when active: with a default of 5, 0 gives
            // "x"; with a default of 0 it gives an empty text.
            return neededSize(std::snprintf(buffer, size, "%s", isActive() ? "x" : ""), capacity);
        case 213:
            if (maximum() > 1.0f) return neededSize(std::snprintf(buffer, size, "%d", n), capacity);
            // Nothing is printed, so the empty text set by formatText stays.
            return capacity;
        case 337:
            if (n <= 8) return neededSize(std::snprintf(buffer, size, "<8"), capacity);
            return neededSize(std::snprintf(buffer, size, "%d", n), capacity);
        case 382:
        case 383:
        case 404:
        case 405:
            // Shown as thousandths with one decimal: 1540 gives "1.5".
            return neededSize(std::snprintf(buffer, size, "%.1f", n / 1000.0), capacity);
        default:
            if (isOperatingTime(number_))
                return neededSize(std::snprintf(buffer, size, "%d:%d", n / 60, n % 60), capacity);
            return neededSize(std::snprintf(buffer, size, "%d", n), capacity);
    }
}

int32_t CUIParamAdapter::formatFloat(float f, char* buffer, int32_t capacity) {
    const size_t size = static_cast<size_t>(capacity);
    int written = 0;
    switch (number_) {
        case 12:
        case 13:
        case 316:
            written = std::snprintf(buffer, size, "%ld", std::lround(f * 100.0f));
            break;
        case 14:
        case 15:
        case 16:
        case 131: {
            // Shown times ten, rounded to the nearest quarter by adding half a quarter away from
            // zero and cutting. 0.52 gives 5.2, then 5.325, which is cut to 5.25.
            float t = f * 10.0f;
            t = t >= 0.0f ? t + 0.125f : t - 0.125f;
            t = 0.25f * std::trunc(t / 0.25f);
            // The second decimal appears only when it is not 0: 5.25 leaves 525 % 10 = 5 and
            // prints "5.25", while 5.5 leaves 0 and prints "5.5".
            const bool quarter = cutToInt(t * 100.0f) % 10 != 0;
            written = std::snprintf(buffer, size, quarter ? "%.2f" : "%.1f", t);
            break;
        }
        case 117:
        case 167:
        case 395:
            // Rounded to halves: 21.3 doubles to 42.6, rounds to 43 and shows "21.5".
            written = std::snprintf(buffer, size, "%.1f", std::round(f * 2.0f) / 2.0f);
            break;
        case 128:
        case 327:
        case 552:
            written = std::snprintf(buffer, size, "%.1f", f);
            break;
        case 175:
            if (f == std::trunc(f)) {
                written = std::snprintf(buffer, size, "%d", cutToInt(f));
            } else {
                written = std::snprintf(buffer, size, "%.2f", f);
            }
            break;
        case 300:
            written = std::snprintf(buffer, size, "%.4f", f);
            break;
        case 304:
            written = std::snprintf(buffer, size, "%d", cutToInt(f));
            break;
        case 334:
        case 338: {
            // Turned by half a circle for display only: 200 becomes 380 and shows "20.0". value()
            // and setValue() keep working with the unturned number.
            float a = f + 180.0f;
            if (a >= 360.0f) a -= 360.0f;
            written = std::snprintf(buffer, size, "%.1f", a);
            break;
        }
        case 500:
            written = std::snprintf(buffer, size, "%.3f", f);
            break;
        default:
            written = std::snprintf(buffer, size, "%.2f", f);
            break;
    }
    return neededSize(written, capacity);
}

}  // namespace UICI
