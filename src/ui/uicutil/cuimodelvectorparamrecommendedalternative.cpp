#include "uicutil/cuimodelvectorparamrecommendedalternative.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/iuifbitmapprovider.h"

namespace UICUtil {

namespace {

const char* helpOrNone(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

bool listHolds(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::string trimmedText(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

using Item = CUIModelVectorParamRecommendedAlternative::CVectorItemModel;

Item::CVectorItemModel(const ParameterPtr& element, const char* bitmapPrefix, const char* helpPrefix,
                       CUIModelVectorParamRecommendedAlternative* owner)
    : helpPrefix_(helpPrefix), element_(element), bitmapPrefix_(bitmapPrefix), owner_(owner) {
    const PARI::CVariant* value = element_->getValue(PARI::CParameter::TEMP, true);
    if (value != nullptr && !value->isNull())
        valueText_ =
            value->isString() ? value->asString() : trimmedText(CUIModelVectorParam::valueText(element_.get()));
}

Item::~CVectorItemModel() {
    if (bitmap_ != nullptr) bitmap_->release();
    if (text_ != nullptr) text_->release();
}

UIF::IUIFBitmapProvider* Item::bitmap() {
    if (bitmap_ == nullptr) bitmap_ = CUIModelVectorParam::findBitmap(element_.get(), bitmapPrefix_);
    return bitmap_;
}

UIF::IUIFTextProvider* Item::textProvider() {
    if (text_ != nullptr) return text_;
    if (valueText_.empty()) return nullptr;
    if (UIF::IUIFBitmapProvider* shown = bitmap(); shown != nullptr && shown->pegBitmap() != nullptr) return nullptr;
    text_ = new UIF::CUIFSimpleTextProvider(valueText_.c_str(), true);
    text_->retain();
    return text_;
}

const char* Item::text() {
    if (helpText_.empty() && helpPrefix_ != nullptr && !element_->isValueNull(PARI::CParameter::TEMP, true))
        helpText_ = std::string(helpPrefix_) + CUIModelVectorParam::valueText(element_.get());
    return helpText_.c_str();
}

bool Item::isActive() { return owner_->modelForValue(owner_->value()) == this; }

float Item::value() {
    float code = 0.0f;
    if (listHolds(owner_->recommended(), valueText_))
        code = 1.0f;
    else if (listHolds(owner_->alternatives(), valueText_))
        code = 2.0f;
    if (isActive()) code += 3.0f;
    return code;
}

CUIModelVectorParamRecommendedAlternative::CUIModelVectorParamRecommendedAlternative(
    UICI::CUIParamAdapter* list, UICI::CUIParamAdapter* selection, UICI::CUIParamAdapter* recommendation,
    UICI::CUIParamAdapter* alternatives, const char* bitmapPrefix, const char* filter, const char* textPrefix)
    : textPrefix_(textPrefix ? textPrefix : ""),
      filter_(filter ? filter : ""),
      bitmapPrefix_(bitmapPrefix ? bitmapPrefix : "") {
    TQX_CHECK(list != nullptr);
    TQX_CHECK(selection != nullptr);
    TQX_CHECK(recommendation != nullptr);
    TQX_CHECK(alternatives != nullptr);
    UIF::exchangeObserved(list_, list, &listObserver_);
    UIF::exchangeObserved(selection_, selection, this);
    UIF::exchangeObserved(recommendation_, recommendation, this);
    UIF::exchangeObserved(alternativesAdapter_, alternatives, this);
    recommended_ = CUIModelVectorParam::valueList(recommendation_);
    alternatives_ = CUIModelVectorParam::valueList(alternativesAdapter_);
    buildItems();
}

CUIModelVectorParamRecommendedAlternative::~CUIModelVectorParamRecommendedAlternative() {
    UIF::exchangeObserved(list_, static_cast<UICI::CUIParamAdapter*>(nullptr), &listObserver_);
    for (UICI::CUIParamAdapter** adapter : {&selection_, &recommendation_, &alternativesAdapter_})
        UIF::exchangeObserved(*adapter, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    releaseItems();
}

bool CUIModelVectorParamRecommendedAlternative::isSelected() {
    auto* current = static_cast<CVectorItemModel*>(modelForValue(value()));
    if (current == nullptr || (recommended_.empty() && alternatives_.empty())) return false;
    const float code = current->value();
    return code == 0.0f || code == 3.0f;
}

UIF::CUIFPresentationModel* CUIModelVectorParamRecommendedAlternative::modelForValue(float value) {
    if (!(value >= 0.0f && value < static_cast<float>(items_.size()))) return nullptr;  // NaN too
    return items_[static_cast<size_t>(value)];
}

float CUIModelVectorParamRecommendedAlternative::value() {
    std::vector<const PARI::CParameter*> elements;
    for (CVectorItemModel* item : items_) elements.push_back(item->elementParameter().get());
    return static_cast<float>(CUIModelVectorParam::indexOfCurrent(selection_, elements));
}

void CUIModelVectorParamRecommendedAlternative::setValue(float value) {
    if (value >= minimum() && value <= maximum()) send(items_[static_cast<size_t>(value)]->elementParameter());
    notifyObservers();
}

void CUIModelVectorParamRecommendedAlternative::modelChanged() {
    recommended_ = CUIModelVectorParam::valueList(recommendation_);
    alternatives_ = CUIModelVectorParam::valueList(alternativesAdapter_);
    notifyAll();
}

void CUIModelVectorParamRecommendedAlternative::listChanged() {
    releaseItems();
    buildItems();
    notifyAll();
}

void CUIModelVectorParamRecommendedAlternative::notifyAll() {
    const std::vector<CVectorItemModel*> items = items_;
    for (CVectorItemModel* item : items) item->notifyObservers();
    notifyObservers();
}

void CUIModelVectorParamRecommendedAlternative::buildItems() {
    if (!items_.empty()) return;
    const char* help = !textPrefix_.empty() ? textPrefix_.c_str() : helpOrNone(bitmapPrefix_);
    for (const ParameterPtr& element :
         CUIModelVectorParam::elements(list_, std::string(), false, filter_, selection_->parameterNumber())) {
        auto* item = new CVectorItemModel(element, helpOrNone(bitmapPrefix_), help, this);
        item->retain();
        items_.push_back(item);
    }
}

void CUIModelVectorParamRecommendedAlternative::releaseItems() {
    std::vector<CVectorItemModel*> items;
    items.swap(items_);
    for (CVectorItemModel* item : items) item->release();
}

}  // namespace UICUtil
