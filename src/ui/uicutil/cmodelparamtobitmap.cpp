#include "uicutil/cmodelparamtobitmap.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICUtil {

CModelParamToBitmap::CModelParamToBitmap(UICI::CUIParamAdapter* parameter, const char* bitmapPrefix,
                                         const char* textPrefix)
    : bitmapPrefix_(bitmapPrefix ? bitmapPrefix : ""), textPrefix_(textPrefix ? textPrefix : bitmapPrefix_) {
    TQX_CHECK(parameter != nullptr);
    UIF::exchangeObserved(parameter_, parameter, this);
}

CModelParamToBitmap::~CModelParamToBitmap() {
    UIF::exchangeObserved(parameter_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    if (bitmap_) bitmap_->release();
    if (textProvider_) textProvider_->release();
}

UIF::IUIFTextProvider* CModelParamToBitmap::textProvider() {
    if (!textProvider_) {
        const MMU::CRcPtrConst<PARI::CParameter> parameter = parameter_->parameter();
        const PARI::CVariant* value = parameter.isNull() ? nullptr : parameter->getValue(PARI::CParameter::TEMP, true);
        if (value && !value->isNull()) {
            std::string shown;
            if (value->isString())
                shown = value->asString();
            else
                value->toString(shown);
            textProvider_ = new UIF::CUIFSimpleTextProvider(shown.c_str(), true);
            textProvider_->retain();
        }
    }
    return textProvider_;
}

const char* CModelParamToBitmap::text() {
    if (text_.empty()) {
        if (UIF::IUIFTextProvider* provider = textProvider())
            text_ = textPrefix_ + (provider->text() ? provider->text() : "");
    }
    return text_.empty() ? nullptr : text_.c_str();
}

UIF::IUIFBitmapProvider* CModelParamToBitmap::bitmap() {
    if (bitmap_) return bitmap_;
    UIF::IUIFTextProvider* provider = textProvider();
    if (!provider || !provider->text()) return nullptr;
    const std::string name = bitmapPrefix_ + provider->text();
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    if (factory && factory->exists(name.c_str())) {
        bitmap_ = UIF::getStreamedBitmap(name.c_str());
        bitmap_->setTransparentColor(0xFF, 0xFF, 0xFF);
        bitmap_->retain();
    }
    return bitmap_;
}

bool CModelParamToBitmap::isSelected() { return bitmap() == nullptr; }

bool CModelParamToBitmap::isActive() {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = parameter_->parameter();
    if (parameter.isNull()) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    const PARI::CVariant* preset = parameter->getValue(PARI::CParameter::DEFAULT, true);
    return value && preset && value->isString() && preset->isString() && value->asString() != preset->asString();
}

bool CModelParamToBitmap::isVisible() { return textProvider() != nullptr; }

void CModelParamToBitmap::modelChanged() { invalidate(); }

void CModelParamToBitmap::invalidate() {
    if (bitmap_) bitmap_->release();
    bitmap_ = nullptr;
    if (textProvider_) textProvider_->release();
    textProvider_ = nullptr;
    text_.clear();
    notifyObservers();
}

}  // namespace UICUtil
