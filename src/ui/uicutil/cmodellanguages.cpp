#include "uicutil/cmodellanguages.h"

#include <cctype>

#include "fsai/iabstractfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "seri/ifilecontainer.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICUtil {

namespace {
constexpr const char* kPrefix = "ui_language_";
constexpr const char* kExtension = ".zip";
}  // namespace

CModelLanguages::CLanguagePresentationModel::CLanguagePresentationModel(const std::string& archive,
                                                                        const std::string& name)
    : name_(name), archive_(archive) {}

CModelLanguages::CLanguagePresentationModel::~CLanguagePresentationModel() {
    if (text_) text_->release();
    if (normal_) normal_->release();
    if (pressed_) pressed_->release();
}

UIF::CUIFStreamedBitmapProvider* CModelLanguages::CLanguagePresentationModel::picture(
    UIF::CUIFStreamedBitmapProvider*& held, const char* member) {
    if (held) return held;
    MMU::CGenericRcPtr<FSAI::IReader> reader =
        SERI::IFileContainer::CFactory::getInstance().open(archive_ + "|" + member);
    if (reader.isNull()) return nullptr;
    held = new UIF::CUIFStreamedBitmapProvider();
    held->retain();
    held->setTransparentColor(0xFF, 0xFF, 0xFF);
    held->initFromReader(new CUIBitmapStreamFactory::CStreamReader(reader, "png"));
    return held;
}

UIF::IUIFBitmapProvider* CModelLanguages::CLanguagePresentationModel::bitmap() {
    return isActive() ? picture(pressed_, "languagepressed.png") : picture(normal_, "languagenormal.png");
}

UIF::IUIFTextProvider* CModelLanguages::CLanguagePresentationModel::textProvider() {
    if (!text_) {
        text_ = new UIF::CUIFSimpleTextProvider(name_.c_str(), true);
        text_->retain();
    }
    return text_;
}

CModelLanguages::~CModelLanguages() {
    for (CLanguagePresentationModel* language : languages_) language->release();
}

std::string CModelLanguages::languageOf(const std::string& file) {
    const std::string prefix = kPrefix;
    const std::string extension = kExtension;
    if (file.size() <= prefix.size() + extension.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
        return {};
    std::string name = file.substr(prefix.size(), file.size() - prefix.size() - extension.size());
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void CModelLanguages::loadLanguages() {
    if (!languages_.empty()) return;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (!files) return;
    MMU::CRcPtr<FSAI::IFileEnumerator> entries = files->enumerate("*");
    if (entries.isNull()) return;
    for (FSAI::CFileEntry entry = entries->next(); !entry.name.empty(); entry = entries->next()) {
        const std::string name = languageOf(entry.name);
        if (name.empty()) continue;
        auto* language = new CLanguagePresentationModel(entry.name, name);
        language->retain();
        languages_.push_back(language);
    }
}

float CModelLanguages::maximum() {
    loadLanguages();
    return static_cast<float>(languages_.size()) - 1;
}

UIF::CUIFPresentationModel* CModelLanguages::modelForValue(float value) {
    const auto index = static_cast<int32_t>(value);
    if (value < 0 || index >= static_cast<int32_t>(languages_.size())) return nullptr;
    return languages_[static_cast<size_t>(index)];
}

float CModelLanguages::value() {
    loadLanguages();
    if (current_ < 0) {
        const MMU::CRcPtrConst<PARI::CParameter> announced =
            PARI::CMsgPARParameterChanged::getCurrentParameter(PARI::CParamInfo::getId("TQX_CURRENT_LANGUAGE"));
        const PARI::CVariant* language =
            announced.isNull() ? nullptr : announced->getValue(PARI::CParameter::TEMP, true);
        if (language && language->isString()) {
            for (size_t i = 0; i < languages_.size(); ++i) {
                if (languages_[i]->name() == language->asString()) {
                    current_ = static_cast<int32_t>(i);
                    break;
                }
            }
        }
    }
    return static_cast<float>(current_);
}

void CModelLanguages::setValue(float value) {
    loadLanguages();
    current_ = static_cast<int32_t>(value);
    notifyObservers();
    if (value >= minimum() && value <= maximum()) {
        if (UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory())
            factory->selectLanguage(languages_[static_cast<size_t>(current_)]->name().c_str());
    }
}

}  // namespace UICUtil
