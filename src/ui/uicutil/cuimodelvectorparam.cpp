#include "uicutil/cuimodelvectorparam.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICUtil {

namespace {

const char* prefixOrNone(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

std::string trimmedElement(std::string text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The adapter's parameter when it has a value.
MMU::CRcPtrConst<PARI::CParameter> announcedWithValue(UICI::CUIParamAdapter* adapter) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = adapter->parameter();
    if (!parameter.isNull() && parameter->isValueNull(PARI::CParameter::TEMP, true)) return {};
    return parameter;
}

const PARI::CVariant* valueOfAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    return parameter.isNull() ? nullptr : parameter->getValue(PARI::CParameter::TEMP, true);
}

}  // namespace

CUIModelVectorParam::CVectorItemModel::CVectorItemModel(const ParameterPtr& element, const char* bitmapPrefix,
                                                        const char* helpPrefix)
    : helpPrefix_(helpPrefix), element_(element), bitmapPrefix_(bitmapPrefix) {}

CUIModelVectorParam::CVectorItemModel::~CVectorItemModel() {
    if (bitmap_ != nullptr) bitmap_->release();
    if (text_ != nullptr) text_->release();
}

UIF::IUIFBitmapProvider* CUIModelVectorParam::CVectorItemModel::bitmap() {
    if (bitmap_ == nullptr) bitmap_ = findBitmap(element_.get(), bitmapPrefix_);
    return bitmap_;
}

UIF::IUIFTextProvider* CUIModelVectorParam::CVectorItemModel::textProvider() {
    if (text_ != nullptr) return text_;
    if (element_->isValueNull(PARI::CParameter::TEMP, true)) return nullptr;
    if (UIF::IUIFBitmapProvider* shown = bitmap(); shown != nullptr && shown->pegBitmap() != nullptr) return nullptr;
    const PARI::CVariant* value = element_->getValue(PARI::CParameter::TEMP, true);
    const std::string text = value->isString() ? value->asString() : trimmedElement(valueText(element_.get()));
    text_ = new UIF::CUIFSimpleTextProvider(text.c_str(), true);
    text_->retain();
    return text_;
}

const char* CUIModelVectorParam::CVectorItemModel::text() {
    if (helpText_.empty() && helpPrefix_ != nullptr && !element_->isValueNull(PARI::CParameter::TEMP, true))
        helpText_ = std::string(helpPrefix_) + valueText(element_.get());
    return helpText_.c_str();
}

CUIModelVectorParam::CUIModelVectorParam(UICI::CUIParamAdapter* list, UICI::CUIParamAdapter* selection,
                                         const char* bitmapPrefix, const char* filter, const char* textPrefix)
    : textPrefix_(textPrefix ? textPrefix : ""),
      filter_(filter ? filter : ""),
      bitmapPrefix_(bitmapPrefix ? bitmapPrefix : "") {
    TQX_CHECK(list != nullptr);
    TQX_CHECK(selection != nullptr);
    UIF::exchangeObserved(list_, list, &listObserver_);
    UIF::exchangeObserved(selection_, selection, this);
    buildItems();
}

CUIModelVectorParam::CUIModelVectorParam(const char* fixedList, UICI::CUIParamAdapter* selection,
                                         const char* bitmapPrefix, const char* filter, const char* textPrefix)
    : textPrefix_(textPrefix ? textPrefix : ""),
      filter_(filter ? filter : ""),
      fixedList_(fixedList ? fixedList : ""),
      bitmapPrefix_(bitmapPrefix ? bitmapPrefix : "") {
    TQX_CHECK(selection != nullptr);
    UIF::exchangeObserved(selection_, selection, this);
    buildItems();
}

CUIModelVectorParam::~CUIModelVectorParam() {
    UIF::exchangeObserved(list_, static_cast<UICI::CUIParamAdapter*>(nullptr), &listObserver_);
    UIF::exchangeObserved(selection_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    releaseItems();
}

UIF::CUIFPresentationModel* CUIModelVectorParam::modelForValue(float value) {
    // Truncated toward zero; NaN and values out of the list fail the test.
    if (!(value > -1.0f && value < static_cast<float>(items_.size()))) return nullptr;
    return items_[static_cast<size_t>(value)];
}

float CUIModelVectorParam::value() {
    std::vector<const PARI::CParameter*> elements;
    for (CVectorItemModel* item : items_) elements.push_back(item->elementParameter().get());
    return static_cast<float>(indexOfCurrent(selection_, elements));
}

void CUIModelVectorParam::setValue(float value) {
    if (value >= minimum() && value <= maximum()) send(items_[static_cast<size_t>(value)]->elementParameter());
    notifyObservers();
}

void CUIModelVectorParam::listChanged() {
    releaseItems();
    buildItems();
    notifyObservers();
}

void CUIModelVectorParam::buildItems() {
    if (!items_.empty()) return;
    const char* help = !textPrefix_.empty() ? textPrefix_.c_str() : prefixOrNone(bitmapPrefix_);
    for (const ParameterPtr& element : elements(list_, fixedList_, true, filter_, selection_->parameterNumber())) {
        auto* item = new CVectorItemModel(element, prefixOrNone(bitmapPrefix_), help);
        item->retain();
        items_.push_back(item);
    }
}

void CUIModelVectorParam::releaseItems() {
    std::vector<CVectorItemModel*> items;
    items.swap(items_);
    for (CVectorItemModel* item : items) item->release();
}

std::vector<std::string> CUIModelVectorParam::splitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            if (start < text.size() || parts.empty()) parts.push_back(trimmedElement(text.substr(start)));
            return parts;
        }
        parts.push_back(trimmedElement(text.substr(start, comma - start)));
        start = comma + 1;
    }
}

std::string CUIModelVectorParam::valueText(const PARI::CParameter* parameter) {
    const PARI::CVariant* value = parameter ? parameter->getValue(PARI::CParameter::TEMP, true) : nullptr;
    if (value == nullptr || value->isNull()) return {};
    if (value->isString()) return value->asString();
    std::string text;
    value->toString(text);
    return text;
}

std::vector<CUIModelVectorParam::ParameterPtr> CUIModelVectorParam::elements(UICI::CUIParamAdapter* list,
                                                                             const std::string& fixedList, bool longs,
                                                                             const std::string& filter,
                                                                             int32_t selectionParamId) {
    std::vector<PARI::CVariant*> values;
    const auto keep = [&](const std::string& element) {
        if (filter.empty() || filter.find("," + element + ",") != std::string::npos)
            values.push_back(new PARI::CVariant(element));
    };
    if (list == nullptr) {
        for (const std::string& part : splitList(fixedList)) keep(part);
    } else if (const MMU::CRcPtrConst<PARI::CParameter> held = announcedWithValue(list); !held.isNull()) {
        const PARI::CVariant* list = valueOfAnnounced(held);
        if (list->isStringVector()) {
            for (const std::string& element : list->getStringVector()) keep(element);
        } else if (list->isLongVector() && longs) {
            for (int32_t element : list->getLongVector()) values.push_back(new PARI::CVariant(element));
        } else if (list->isString()) {
            for (const std::string& part : splitList(list->asString())) keep(part);
        }
    }
    std::vector<ParameterPtr> parameters;
    for (PARI::CVariant* value : values)
        parameters.emplace_back(new PARI::CParameter(static_cast<uint16_t>(selectionParamId), value));
    return parameters;
}

int32_t CUIModelVectorParam::indexOfCurrent(UICI::CUIParamAdapter* selection,
                                            const std::vector<const PARI::CParameter*>& elements) {
    const MMU::CRcPtrConst<PARI::CParameter> held = announcedWithValue(selection);
    if (held.isNull()) return -1;
    const PARI::CVariant* current = valueOfAnnounced(held);
    for (size_t i = 0; i < elements.size(); ++i) {
        if (PARI::CVariant::equalsAs(elements[i]->getValue(PARI::CParameter::TEMP, true), current, current->getType()))
            return static_cast<int32_t>(i);
    }
    return -1;
}

std::vector<std::string> CUIModelVectorParam::valueList(UICI::CUIParamAdapter* adapter) {
    std::vector<std::string> list;
    const MMU::CRcPtrConst<PARI::CParameter> held = announcedWithValue(adapter);
    if (const PARI::CVariant* value = valueOfAnnounced(held)) {
        if (value->isStringVector())
            list = value->getStringVector();
        else if (value->isString())
            list = splitList(value->asString());
    }
    return list;
}

UIF::IUIFBitmapProvider* CUIModelVectorParam::findBitmap(const PARI::CParameter* element, const char* prefix) {
    if (prefix == nullptr || element->isValueNull(PARI::CParameter::TEMP, true)) return nullptr;
    const std::string name = prefix + valueText(element);
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    if (factory == nullptr || !factory->exists(name.c_str())) return nullptr;
    UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(name.c_str());
    provider->setTransparentColor(0xFF, 0xFF, 0xFF);
    provider->retain();
    return provider;
}

}  // namespace UICUtil
