#include "uicutil/cuimodeltext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "uif/cuifcolor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"

namespace UICUtil {

namespace {

constexpr uint16_t kThumbnailId = PARI::TQX_THUMBNAIL;  // a picture, never shown as text
constexpr const char* kPagePrefix = "htm://";
constexpr int64_t kPixelsPerRotation = 200;

// The leading number of the text ("%f": blanks skipped, the rest ignored).
bool readNumber(const char* text, float& value) { return std::sscanf(text, "%f", &value) == 1; }

}  // namespace

CUIModelText::CCalculator::CCalculator(CUIModelText* model) : model_(model) { TQX_CHECK(model != nullptr); }

float CUIModelText::CCalculator::compute() const {
    switch (pending_) {
        case 2:
            return operand_ == 0 ? operand_ : accumulator_ / operand_;
        case 3:
            return accumulator_ * operand_;
        case 4:
            return accumulator_ - operand_;
        case 5:
            return accumulator_ + operand_;
        default:
            return operand_;
    }
}

void CUIModelText::CCalculator::operate(float value, int32_t code) {
    operand_ = value;
    accumulator_ = compute();
    pending_ = code;
    if (code == 1) {
        accumulator_ = 0;
        operand_ = 0;
    }
    model_->clear();
    char text[64];
    if (accumulator_ == std::trunc(accumulator_) && std::fabs(accumulator_) < 2147483648.0F)
        std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(accumulator_));
    else
        std::snprintf(text, sizeof text, "%.4f", static_cast<double>(accumulator_));
    model_->addText(text);
    model_->setReplaceOnInput();
}

CUIModelText::CUIModelText(int32_t mode) : UIF::CUIFSimpleTextPresentationModel(text_, false) {
    if (mode == 1) {
        text_[0] = '0';
        replaceOnInput_ = true;
        calculator_ = new CCalculator(this);
    }
}

CUIModelText::~CUIModelText() {
    encoders_.reset();
    if (scroll_) scroll_->release();
    if (bitmap_) bitmap_->release();
    delete calculator_;
}

UIF::IUIFBitmapProvider* CUIModelText::bitmap() {
    if (bitmap_) return bitmap_;
    if (parameter_.isNull() || parameter_->getId() != kThumbnailId) return nullptr;
    const PARI::CVariant* value = parameter_->getValue(PARI::CParameter::TEMP, true);
    if (!value) return nullptr;
    UIF::CUIFStreamedBitmapProvider* provider = nullptr;
    if (value->isByteArray()) {
        auto& bytes = const_cast<BTI::CByteArray&>(value->getByteArray());
        provider = new UIF::CUIFStreamedBitmapProvider();
        provider->initFromStream(bytes.getData(), bytes.getLength());
    } else if (value->isString()) {
        provider = new UIF::CUIFLoadableBitmapProvider(value->asString().c_str(), nullptr);
    } else {
        return nullptr;
    }
    provider->setTransparentColor(0xFF, 0xFF, 0xFF);
    provider->retain();
    bitmap_ = provider;
    return bitmap_;
}

bool CUIModelText::create() {
    retain();
    return true;
}

void CUIModelText::terminate() { release(); }

void CUIModelText::prepareDraw(UIF::CUIFWidget* widget) {
    const size_t prefix = std::strlen(kPagePrefix);
    if (!widget || widget->widgetKind() != UIF::CUIFWidget::kPanel || text_[0] == '\0' ||
        std::strncmp(text_, kPagePrefix, prefix) != 0 || widget->value() != 0)
        return;
    auto* panel = dynamic_cast<UIF::CUIFPanel*>(widget);
    if (!panel) return;
    panel->setValue(1);
    const std::string page(text_ + prefix);
    panel->showHtmlPage(page.c_str());
    text_[0] = '\0';
    UIF::exchangeRetained(scroll_, panel->scrollModel());
    if (!encoders_) encoders_ = std::make_unique<CEncoderReceiver>(this);
    encoders_->subscribeEncoderCode(1, true);
    encoders_->subscribeEncoderCode(2, true);
    if (UIF::CUIFVisualAspect* aspect = panel->currentAspect()) aspect->fillColor() = UIF::CUIFColor(255, 255, 255, 0);
}

void CUIModelText::onMsg(const MIEI::CMsgMIEEncoderValueChanged& message) {
    if (!scroll_ || message.getTicksPerRotation() <= 0) return;
    const int64_t step = int64_t{message.getDelta()} * kPixelsPerRotation / message.getTicksPerRotation();
    int64_t position = static_cast<int64_t>(scroll_->value()) + step;
    const auto maximum = static_cast<int64_t>(scroll_->maximum());
    if (position > maximum) position = maximum;
    if (position < 0) position = 0;
    scroll_->setValue(static_cast<float>(position));
}

void CUIModelText::copyText(const char* text, size_t limit) {
    const size_t length = text ? std::min(std::strlen(text), limit) : 0;
    if (length) std::memcpy(text_, text, length);
    text_[length] = '\0';
}

void CUIModelText::addText(const char* text) {
    if (replaceOnInput_) clear();
    const size_t length = std::strlen(text_);
    const size_t room = MAX_TEXT - length;
    const size_t added = text ? std::min(std::strlen(text), room) : 0;
    std::memcpy(text_ + length, text, added);
    text_[length + added] = '\0';
    notifyTextChanged();
}

void CUIModelText::backSpace() {
    size_t length = std::strlen(text_);
    if (length == 0) return;
    size_t cut = length - 1;
    if (text_[cut] == ';') {
        size_t i = cut;
        while (i > 0 && text_[i - 1] >= '0' && text_[i - 1] <= '9') --i;
        // i - 1 is the first character before the digits that is not a digit
        if (i >= 2 && text_[i - 1] == '#' && text_[i - 2] == '&') cut = i - 2;
    }
    text_[cut] = '\0';
    notifyTextChanged();
    if (text_[0] == '\0')
        for (ITextCB* callback : std::vector<ITextCB*>(callbacks_)) callback->onTextCleared();
}

void CUIModelText::clear() {
    text_[0] = '\0';
    replaceOnInput_ = false;
    notifyTextChanged();
    for (ITextCB* callback : std::vector<ITextCB*>(callbacks_)) callback->onTextCleared();
}

void CUIModelText::setText(const char* text) {
    parameter_ = ParameterPtr();
    copyText(text, MAX_TEXT - 1);
    notifyTextChanged();
}

void CUIModelText::setParameter(const ParameterPtr& parameter) {
    parameter_ = parameter;
    updateTextFromParameter();
    notifyTextChanged();
}

void CUIModelText::setReplaceOnInput() { replaceOnInput_ = true; }

void CUIModelText::calculate(int32_t code) {
    if (!calculator_) return;
    float value = 0;
    if (!readNumber(text_, value)) value = 0;
    calculator_->operate(value, code);
}

void CUIModelText::addCallback(ITextCB* callback) {
    if (std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end()) callbacks_.push_back(callback);
}

void CUIModelText::removeCallback(ITextCB* callback) {
    callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
}

void CUIModelText::updateTextFromParameter() {
    text_[0] = '\0';
    if (parameter_.isNull()) return;
    const PARI::CVariant* value = parameter_->getValue(PARI::CParameter::TEMP, true);
    if (!value || value->isNull()) return;
    char buffer[64];
    switch (value->getType()) {
        case PARI::CVariant::TYPE_BOOL:
            copyText(value->asBool() ? "true" : "false", MAX_TEXT - 1);
            break;
        case PARI::CVariant::TYPE_LONG:
            std::snprintf(buffer, sizeof buffer, "%d", value->asLong());
            copyText(buffer, MAX_TEXT - 1);
            break;
        case PARI::CVariant::TYPE_FLOAT:
            std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value->asFloat()));
            copyText(buffer, MAX_TEXT - 1);
            break;
        case PARI::CVariant::TYPE_STRING:
            if (parameter_->getId() != kThumbnailId) copyText(value->asString().c_str(), MAX_TEXT - 1);
            break;
        default:
            break;
    }
}

CUIModelText::ParameterPtr CUIModelText::createParameterFromText() const {
    if (parameter_.isNull()) return {};
    float number = 0;
    if (!readNumber(text_, number)) number = 0;
    PARI::CVariant* value = nullptr;
    switch (PARI::CParamInfo::getType(parameter_->getId())) {
        case PARI::CVariant::TYPE_BOOL:
            value = new PARI::CVariant(number > 0);
            break;
        case PARI::CVariant::TYPE_LONG:
            value = new PARI::CVariant(static_cast<int32_t>(number));
            break;
        case PARI::CVariant::TYPE_FLOAT:
            value = new PARI::CVariant(number);
            break;
        case PARI::CVariant::TYPE_STRING:
            value = new PARI::CVariant(std::string(text_));
            break;
        default:
            return {};
    }
    return ParameterPtr(new PARI::CParameter(parameter_->getId(), value));
}

void CUIModelText::notifyTextChanged() {
    float number = 0;
    const bool numeric = readNumber(text_, number);
    const ParameterPtr parameter = createParameterFromText();
    for (ITextCB* callback : std::vector<ITextCB*>(callbacks_)) {
        callback->onTextChanged(parameter);
        if (numeric) callback->onValueChanged(number);
    }
    notifyObservers();
}

void CUIModelText::finish() {
    float number = 0;
    const bool numeric = readNumber(text_, number);
    const ParameterPtr parameter = createParameterFromText();
    for (ITextCB* callback : std::vector<ITextCB*>(callbacks_)) {
        callback->onTextAccepted(parameter);
        if (numeric) callback->onValueAccepted(number);
    }
}

}  // namespace UICUtil
