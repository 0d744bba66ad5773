/*
 * Turns the published foot parameters (possible names, current foot, recommendation, alternatives)
 * into a sorted, filtered list of entries, with single models for the current and the recommended
 * foot. Changes of those parameters, of the text and smiley filters and of the run mode come in as
 * callbacks that rebuild the list or refresh its observers. A choice goes the other way: it is
 * sent as a parameter, and value() follows once that parameter is published. One shared instance
 * also resolves names for the single models. Pictures and texts are made on request and held with
 * one reference until dropped.
 */
#include "uicutil/cuimodelfoot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <list>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uicutil/uicutiltrace.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "ver/textutilities.h"

namespace UICUtil {

namespace {

// A picture's name is a prefix and the foot's name: "3A" gives "presser_foot_3A". The big pictures
// serve the current-foot model, the others the list entries and the recommended foot.
constexpr const char* kPicture = "presser_foot_";
constexpr const char* kBigPicture = "presser_foot_big_";

// Holds no reference. The destructor of the model it points to sets it back to null.
CUIModelFoot* sharedModel = nullptr;

// The value of the id's last published parameter, when it has one.
const PARI::CVariant* currentValue(const UICI::CUIParameters& parameters, int32_t id,
                                   MMU::CRcPtrConst<PARI::CParameter>& holder) {
    // The returned value belongs to the parameter in holder, so the caller must keep holder in
    // scope for as long as it reads the value.
    holder = parameters.currentParameter(id);
    if (holder.isNull()) return nullptr;
    const PARI::CVariant* v = holder->getValue(PARI::CParameter::TEMP, true);
    return v != nullptr && !v->isNull() ? v : nullptr;
}

// Values that are not strings are converted, so a foot published as a number can be compared with
// names. Null gives the empty text.
std::string textOf(const PARI::CVariant* value) {
    if (value == nullptr) return {};
    if (value->isString()) return value->asString();
    std::string text;
    value->toString(text);
    return text;
}

// The current value of an id as text; empty and false without a value.
bool currentText(const UICI::CUIParameters& parameters, int32_t id, std::string& text) {
    MMU::CRcPtrConst<PARI::CParameter> holder;
    const PARI::CVariant* v = currentValue(parameters, id, holder);
    if (v == nullptr) return false;
    text = textOf(v);
    return true;
}

// Searching backwards from position 0 can match at the start alone, which makes this a prefix
// test. Callers treat such a value as naming no particular foot.
bool startsWithFamily(const std::string& name) { return name.rfind("FAMILY", 0) == 0; }

std::string withoutTrailingN(std::string name) {
    // Takes off one letter at most: "3N" gives "3", "3" stays.
    if (!name.empty() && name.back() == 'N') name.pop_back();
    return name;
}

// A foot's name as a person reads it, the same as its tile's picture writes it: the words of an
// identifier written together are parted and all but the first in lower case ("BlindHem" reads
// "Blind hem"); a name of one word or with digits ("3A") stays as it is.
std::string readable(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Looks at the original previous character, not at the lowered output: "ZigZagFoot" reads
        // "Zig zag foot". In "3A" the A follows a digit, so nothing is parted. The casts are
        // needed because the character functions are undefined for negative values.
        const bool wordStart = i > 0 && std::isupper(static_cast<unsigned char>(c)) != 0 &&
                               std::islower(static_cast<unsigned char>(name[i - 1])) != 0;
        if (wordStart) out += ' ';
        out += wordStart ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return out;
}

std::string trimmed(const std::string& text) {
    // Spaces alone are removed, not tabs; a text of nothing but spaces becomes empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::vector<std::string> splitTrimmed(const std::string& text) {
    std::list<std::string> parts;
    VER::splitString(text, ",", parts);
    std::vector<std::string> out;
    for (const std::string& part : parts) out.push_back(trimmed(part));
    return out;
}

UIF::IUIFTextProvider* makeText(const std::string& text) {
    auto* provider = new UIF::CUIFSimpleTextProvider(text.c_str(), true);
    // This reference passes to the caller, who gives it back with dropRetained().
    provider->retain();
    return provider;
}

template <class T>
void dropRetained(T*& field) {
    if (field != nullptr) field->release();
    // Null marks the field as not made, so the next request makes it afresh.
    field = nullptr;
}

// Resolves a name through the shared model, held for the call.
std::string resolved(UICI::CUIParameters* parameters, const std::string& name) {
    CUIModelFoot* model = CUIModelFoot::getFootModel(parameters);
    // getFootModel() hands out no reference. If nobody else holds the model, the release below
    // ends it and its destructor clears sharedModel; the result is a copy and outlasts that.
    model->retain();
    std::string result = model->resolveFootName(name);
    model->release();
    return result;
}

}  // namespace

int32_t CUIModelFoot::lastRunMode_ = CUIModelFoot::kNoRunMode;

// ---------------------------------------------------------------------------------------------
// Shared helpers

bool CUIModelFoot::isSuitableFoot(const UICI::CUIParameters& parameters, const PARI::CParameter* parameter) {
    const PARI::CVariant* value = parameter ? parameter->getValue(PARI::CParameter::TEMP, true) : nullptr;
    // Missing information counts as suitable: no foot value, or no recommendation further down.
    // With a recommendation but no alternatives, the recommended foot alone passes.
    if (value == nullptr || value->isNull()) return true;
    // The comparison leaves out the foot's trailing N. Foot "3N" with recommendation "1" and
    // alternatives "2, 3" is compared as "3" and found suitable; with alternatives "2, 4" it is
    // not.
    const std::string name = withoutTrailingN(textOf(value));
    std::string recommendation;
    if (!currentText(parameters, kRecommendation, recommendation)) return true;
    if (name == recommendation) return true;
    std::string alternatives;
    if (!currentText(parameters, kAlternatives, alternatives)) return false;
    for (const std::string& part : splitTrimmed(alternatives))
        if (part == name) return true;
    return false;
}

bool CUIModelFoot::compareFootNames(const std::string& a, const std::string& b) {
    // Orders by leading number, then by text: "3", "3A", "9", "10". Plain text order would put
    // "10" before "3". A name without a leading number counts as 0, so "BlindHem" comes before
    // "3".
    int x = 0;
    int y = 0;
    if (std::sscanf(a.c_str(), "%d", &x) != 1) x = 0;
    if (std::sscanf(b.c_str(), "%d", &y) != 1) y = 0;
    if (x != y) return x < y;
    return a < b;
}

bool CUIModelFoot::loadFootBitmap(UIF::IUIFBitmapProvider*& slot, const std::string& name) {
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    // False is also the answer when the slot is already filled, so it does not mean that there is
    // no picture. The filled slot is left alone, which keeps its reference from being lost.
    if (slot != nullptr || factory == nullptr) return false;
    std::string found = name;
    if (!factory->exists(found.c_str())) {
        // Tries the other spelling: "presser_foot_3N" falls back to "presser_foot_3", and
        // "presser_foot_3" to "presser_foot_3N".
        if (!found.empty() && found.back() == 'N')
            found.pop_back();
        else
            found += 'N';
        if (!factory->exists(found.c_str())) return false;
    }
    auto* provider = new UIF::CUIFLoadableBitmapProvider(found.c_str(), nullptr);
    provider->setTransparentColor(0xFF, 0xFF, 0xFF);
    // The reference belongs to the slot; its owner releases it with dropRetained().
    provider->retain();
    slot = provider;
    return true;
}

std::string CUIModelFoot::resolveFootName(const std::string& name) const {
    // An exact match goes first, over the whole list, so "3" stays "3" when both "3" and "3N" are
    // listed. With "3N" alone, "3" becomes "3N". A name that is not listed comes back unchanged.
    for (CFootItemModel* item : items_)
        if (item->hasName(name)) return name;
    const std::string longer = name + "N";
    for (CFootItemModel* item : items_)
        if (item->hasName(longer)) return longer;
    return name;
}

// ---------------------------------------------------------------------------------------------
// List entry

CUIModelFoot::CFootItemModel::CFootItemModel(const ParameterPtr& parameter, UICI::CUIParameters* parameters)
    : parameter_(parameter), parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
}

CUIModelFoot::CFootItemModel::~CFootItemModel() {
    dropRetained(bitmap_);
    dropRetained(text_);
}

std::string CUIModelFoot::CFootItemModel::name() const {
    if (parameter_.isNull()) return {};
    return textOf(parameter_->getValue(PARI::CParameter::TEMP, true));
}

bool CUIModelFoot::CFootItemModel::hasName(const std::string& name) const {
    const PARI::CVariant* v = parameter_.isNull() ? nullptr : parameter_->getValue(PARI::CParameter::TEMP, true);
    // Without a value this is false even for the empty name. That is why hasName(name()) in the
    // methods below works as a test for whether the entry has a value at all.
    return v != nullptr && !v->isNull() && textOf(v) == name;
}

UIF::IUIFBitmapProvider* CUIModelFoot::CFootItemModel::bitmap() {
    if (bitmap_ == nullptr && UIF::getBitmapStreamFactory() != nullptr && hasName(name()))
        loadFootBitmap(bitmap_, kPicture + name());
    return bitmap_;
}

UIF::IUIFTextProvider* CUIModelFoot::CFootItemModel::textProvider() {
    if (text_ == nullptr && hasName(name())) {
        UIF::IUIFBitmapProvider* picture = bitmap();
        // An entry with a loaded picture shows no text. text_ stays null then, so the picture is
        // looked at again on the next call; once a text has been made, it is kept.
        if (picture != nullptr && picture->pegBitmap() != nullptr) return nullptr;
        text_ = makeText(name());
    }
    return text_;
}

const char* CUIModelFoot::CFootItemModel::helpId() {
    // Kept in a member because the caller gets a bare pointer into it.
    if (help_.empty() && hasName(name())) help_ = kPicture + name();
    return help_.empty() ? nullptr : help_.c_str();
}

bool CUIModelFoot::CFootItemModel::isActive() {
    std::string current;
    // The names must match exactly: "3" and "3N" are different feet here, although
    // isSuitableFoot() ignores the N.
    return hasName(name()) && currentText(*parameters_, kFootName, current) && current == name();
}

float CUIModelFoot::CFootItemModel::value() {
    // 0 is unsuitable, 1 suitable, 2 suitable and current. Suitability is tested first, so an
    // unsuitable foot reads 0 even while it is the current one.
    if (!isSuitableFoot(*parameters_, parameter_.get())) return 0;
    return isActive() ? 2 : 1;
}

void CUIModelFoot::CModelSmileyFilter::setValue(float x) {
    // The foot model observes this filter and rebuilds its list on each notification, so an
    // unchanged value is not reported.
    if (x == state_) return;
    state_ = x;
    notifyObservers();
}

// ---------------------------------------------------------------------------------------------
// The machine's foot and the recommended foot

CUIModelFoot::CFootParameterModel::CFootParameterModel(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    UIF::exchangeObserved(foot_, parameters_->adapter(kFootName), this);
    UIF::exchangeObserved(recommendation_, parameters_->adapter(kRecommendation), this);
}

CUIModelFoot::CFootParameterModel::~CFootParameterModel() {
    // Exchanging with null ends the observation, so the adapters do not call a destroyed model.
    // The cast gives the bare null a pointer type.
    UIF::exchangeObserved(foot_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(recommendation_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
}

CUIModelFoot::CModelRealFoot::~CModelRealFoot() { drop(); }

void CUIModelFoot::CModelRealFoot::drop() {
    dropRetained(bitmap_);
    dropRetained(text_);
}

std::string CUIModelFoot::CModelRealFoot::realFootName() {
    std::string result = kDefaultFoot;
    std::string current;
    if (!currentText(*parameters_, kFootName, current)) return result;
    // A particular foot is resolved against the list. A FAMILY value gives way to the
    // recommendation, and to the default foot when there is none; the default also stands in when
    // no foot is published.
    if (!startsWithFamily(current)) return resolved(parameters_, current);
    // A pattern without a foot of its own recommends the empty name: that names no foot.
    std::string recommendation;
    if (currentText(*parameters_, kRecommendation, recommendation) && !recommendation.empty()) result = recommendation;
    return result;
}

UIF::IUIFBitmapProvider* CUIModelFoot::CModelRealFoot::bitmap() {
    if (bitmap_ != nullptr) return bitmap_;
    const std::string tried = kBigPicture + realFootName();
    if (!loadFootBitmap(bitmap_, tried)) {
        if (trace.isEnabled(TCSI::TL_ERROR)) trace(TCSI::TL_ERROR, "Foot '" + tried + "' not found!");
        // The default foot's picture takes the place of a missing one and is kept in the same
        // field, so the search and the trace line are not repeated until the name changes.
        const std::string fallback = std::string(kBigPicture) + kDefaultFoot;
        UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
        if (factory != nullptr && factory->exists(fallback.c_str())) {
            auto* provider = new UIF::CUIFLoadableBitmapProvider(fallback.c_str(), nullptr);
            provider->setTransparentColor(0xFF, 0xFF, 0xFF);
            provider->retain();
            bitmap_ = provider;
        }
    }
    return bitmap_;
}

UIF::IUIFTextProvider* CUIModelFoot::CModelRealFoot::textProvider() {
    // The N must go before the words are parted: "BlindHemN" reads "Blind hem", while the other
    // order would give "Blind hem n".
    if (text_ == nullptr) text_ = makeText(readable(withoutTrailingN(realFootName())));
    return text_;
}

bool CUIModelFoot::CModelRealFoot::isActive() {
    std::string current;
    return currentText(*parameters_, kFootName, current) && !startsWithFamily(current);
}

void CUIModelFoot::CModelRealFoot::modelChanged() {
    const std::string name = realFootName();
    // Picture and text are dropped when the name changes, but observers are told either way. Going
    // from a FAMILY value with recommendation "3" to foot "3" can leave the name as it was while
    // isActive() turns true.
    if (name != shown_) {
        shown_ = name;
        drop();
    }
    notifyObservers();
}

CUIModelFoot::CModelRecommendedFoot::~CModelRecommendedFoot() { drop(); }

void CUIModelFoot::CModelRecommendedFoot::drop() {
    dropRetained(bitmap_);
    dropRetained(text_);
}

std::string CUIModelFoot::CModelRecommendedFoot::recommendedFootName() {
    std::string recommendation;
    if (!currentText(*parameters_, kRecommendation, recommendation)) return {};
    return resolved(parameters_, recommendation);
}

UIF::IUIFBitmapProvider* CUIModelFoot::CModelRecommendedFoot::bitmap() {
    if (bitmap_ == nullptr) loadFootBitmap(bitmap_, kPicture + recommendedFootName());
    return bitmap_;
}

UIF::IUIFTextProvider* CUIModelFoot::CModelRecommendedFoot::textProvider() {
    if (text_ == nullptr) text_ = makeText(readable(withoutTrailingN(recommendedFootName())));
    return text_;
}

bool CUIModelFoot::CModelRecommendedFoot::isActive() {
    std::string current;
    return currentText(*parameters_, kFootName, current) && !startsWithFamily(current) &&
           current == recommendedFootName();
}

void CUIModelFoot::CModelRecommendedFoot::modelChanged() {
    // Dropped without comparing names; the next request makes them again from the recommendation
    // then published.
    drop();
    notifyObservers();
}

CUIModelFoot::CActionSelectRecommendedFoot::CActionSelectRecommendedFoot(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
}

void CUIModelFoot::CActionSelectRecommendedFoot::perform(peg::PegThing*) {
    std::string recommendation;
    // An empty recommendation names no foot, so nothing is sent for it.
    if (!currentText(*parameters_, kRecommendation, recommendation) || recommendation.empty()) return;
    const std::string name = resolved(parameters_, recommendation);
    std::string current;
    // A foot that is already current is not sent again; kRecognized goes out as false in its
    // place.
    if (currentText(*parameters_, kFootName, current) && current == name) {
        sendBool(kRecognized, false);
        return;
    }
    send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kFootName, new PARI::CVariant(name))));
}

// ---------------------------------------------------------------------------------------------
// The foot model

CUIModelFoot::CUIModelFoot(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    text_ = new CUIModelText(0);
    text_->create();
    text_->addCallback(this);
    smiley_ = new CModelSmileyFilter();
    smiley_->retain();
    smiley_->addObserver(this);
    // The possible names have an observer of their own and the other three share one, as
    // parameterChanged() treats a change of the names differently.
    UIF::exchangeObserved(adapters_[kNames], parameters_->adapter(kPossibleNames), &namesObserver_);
    UIF::exchangeObserved(adapters_[kFoot], parameters_->adapter(kFootName), &observer_);
    UIF::exchangeObserved(adapters_[kRecommended], parameters_->adapter(kRecommendation), &observer_);
    UIF::exchangeObserved(adapters_[kAlternative], parameters_->adapter(kAlternatives), &observer_);
    buildFootList();
    // This class's override also works out wrongFoot_, which gives the flag its first value.
    notifyObservers();
}

CUIModelFoot::~CUIModelFoot() {
    UIF::exchangeObserved(adapters_[kNames], static_cast<UICI::CUIParamAdapter*>(nullptr), &namesObserver_);
    for (int i = kFoot; i < kAdapters; ++i)
        UIF::exchangeObserved(adapters_[i], static_cast<UICI::CUIParamAdapter*>(nullptr), &observer_);
    clearFootList();
    smiley_->removeObserver(this);
    dropRetained(smiley_);
    dropRetained(real_);
    dropRetained(recommended_);
    text_->removeCallback(this);
    text_->terminate();
    text_ = nullptr;
    // Another instance may be the shared one, so the pointer is cleared by its own model alone.
    if (sharedModel == this) sharedModel = nullptr;
}

CUIModelFoot* CUIModelFoot::getFootModel(UICI::CUIParameters* parameters) {
    // The parameters count for the call that makes the model; later calls get the existing one
    // whatever they pass. The caller gets no reference and must retain the model to keep it.
    if (sharedModel == nullptr) sharedModel = new CUIModelFoot(parameters);
    return sharedModel;
}

CUIModelFoot::CModelRealFoot* CUIModelFoot::realFootModel() {
    if (real_ == nullptr) {
        real_ = new CModelRealFoot(parameters_);
        real_->retain();
    }
    return real_;
}

CUIModelFoot::CModelRecommendedFoot* CUIModelFoot::recommendedFootModel() {
    if (recommended_ == nullptr) {
        recommended_ = new CModelRecommendedFoot(parameters_);
        recommended_->retain();
    }
    return recommended_;
}

void CUIModelFoot::clearFootList() {
    std::vector<CFootItemModel*> old;
    // The list is emptied before the entries are released, so nothing that runs during a release
    // can find a released entry in it.
    old.swap(items_);
    for (CFootItemModel* item : old) item->release();
}

void CUIModelFoot::buildFootList() {
    // Fills an empty list and leaves a filled one as it is, so callers that want a new list call
    // clearFootList() first.
    if (!items_.empty()) return;
    const bool smileyOn = smiley_->value() > 0;
    std::vector<std::string> names;
    MMU::CRcPtrConst<PARI::CParameter> holder;
    if (const PARI::CVariant* possible = currentValue(*parameters_, kPossibleNames, holder)) {
        if (possible->isStringVector())
            names = possible->getStringVector();
        else if (possible->isString())
            names = splitTrimmed(possible->asString());
    }
    std::stable_sort(names.begin(), names.end(), compareFootNames);
    int32_t runMode = kNoRunMode;
    // Before the first mode message the mode is kNoRunMode, which leaves the embroidery foot out.
    if (auto last = MACI::CMsgMACSystemModeChanged::getLast()) runMode = last->first;
    for (const std::string& name : names) {
        // Made before the tests because isSuitableFoot() takes a parameter, not a name.
        ParameterPtr parameter(new PARI::CParameter(kFootName, new PARI::CVariant(name)));
        // A prefix test: filter "1" keeps "1", "1A" and "10" and drops "21".
        if (!filter_.empty() && name.rfind(filter_, 0) != 0) continue;
        if (smileyOn && !isSuitableFoot(*parameters_, parameter.get())) continue;
        if (name == kEmbroideryFoot && runMode != kEmbroideryRunMode) continue;
        // The first of equal names stays: "10", "3N", "3", "3" are sorted to "3", "3", "3N", "10"
        // and listed as "3", "3N", "10".
        if (std::any_of(items_.begin(), items_.end(), [&name](CFootItemModel* i) { return i->hasName(name); }))
            continue;
        auto* item = new CFootItemModel(parameter, parameters_);
        item->retain();
        items_.push_back(item);
    }
}

void CUIModelFoot::rebuild() {
    clearFootList();
    buildFootList();
    notifyObservers();
}

void CUIModelFoot::notifyAll() {
    notifyObservers();
    // The entries' own state, active or suitable, depends on the parameters as well, so their
    // observers must read it again.
    for (CFootItemModel* item : items_) item->notifyObservers();
}

void CUIModelFoot::notifyObservers() {
    MMU::CRcPtrConst<PARI::CParameter> current = parameters_->currentParameter(kFootName);
    // Worked out before the notification, so observers find the flag up to date. Without a
    // published foot it is false.
    wrongFoot_ = !isSuitableFoot(*parameters_, current.isNull() ? nullptr : current.get());
    UIF::CUIFValueModel::notifyObservers();
}

bool CUIModelFoot::isActive() {
    std::string current;
    return currentText(*parameters_, kFootName, current) && !startsWithFamily(current);
}

UIF::CUIFPresentationModel* CUIModelFoot::modelForValue(float x) {
    // The fraction is cut off: 1.9 names entry 1, and -0.5 entry 0.
    const auto i = static_cast<int64_t>(x);
    if (i < 0 || i >= static_cast<int64_t>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(i)];
}

float CUIModelFoot::value() {
    MMU::CRcPtrConst<PARI::CParameter> holder;
    const PARI::CVariant* current = currentValue(*parameters_, kFootName, holder);
    if (current == nullptr) return -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        const PARI::CVariant* own = items_[i]->parameter()->getValue(PARI::CParameter::TEMP, true);
        // Compared in the type of the current value. A current foot that the filters keep out of
        // the list gives -1, as no foot does.
        if (PARI::CVariant::equalsAs(own, current, current->getType())) return static_cast<float>(i);
    }
    return -1;
}

void CUIModelFoot::setValue(float x) {
    if (x >= minimum() && x <= maximum()) {
        // Choosing the row that is already current does not send the foot again, just kRecognized
        // as false.
        if (x == value())
            sendBool(kRecognized, false);
        else
            send(MMU::CRcPtrConst<PARI::CParameter>(items_[static_cast<size_t>(x)]->parameter().get()));
    }
    // value() follows the published foot and not x, so observers are told even when x was out of
    // range and nothing was sent; a control then shows the real row again.
    notifyObservers();
}

void CUIModelFoot::parameterChanged(bool names) {
    // With the smiley filter on, suitability decides which feet are listed, so a change of foot,
    // recommendation or alternatives needs a new list. With it off the entries stay and are just
    // notified.
    if (names || smiley_->value() > 0) {
        clearFootList();
        buildFootList();
    }
    notifyAll();
}

void CUIModelFoot::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) {
    // The mode matters for the embroidery foot alone, so a repeated mode does not rebuild the
    // list. buildFootList() reads the mode from the last message, not from this field.
    if (message.getRunMode() == lastRunMode_) return;
    lastRunMode_ = message.getRunMode();
    rebuild();
}

void CUIModelFoot::onTextCleared() {
    filter_.clear();
    rebuild();
}

void CUIModelFoot::onValueChanged(float value) {
    char text[16];
    // 7.0 becomes the prefix "7". The longest int takes 11 characters, which fits the buffer.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    filter_ = text;
    rebuild();
}

// Reached from the smiley filter, which the constructor observes.
void CUIModelFoot::modelChanged() { rebuild(); }

}  // namespace UICUtil
