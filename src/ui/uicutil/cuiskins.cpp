#include "uicutil/cuiskins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "seri/ifilecontainer.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"

namespace UICUtil {

namespace {

// The announced GUI style, when it has a value.
std::optional<int32_t> currentStyle() {
    const MMU::CRcPtrConst<PARI::CParameter> style =
        PARI::CMsgPARParameterChanged::getCurrentParameter(PARI::CParamInfo::getId("TQX_GUI_STYLE"));
    if (style.isNull() || style->isValueNull(PARI::CParameter::TEMP, true)) return std::nullopt;
    const PARI::CVariant* value = style->getValue(PARI::CParameter::TEMP, true);
    if (!value) return std::nullopt;
    return value->asLong();
}

int32_t atLeastOne(int32_t n) { return n <= 0 ? 1 : n; }

}  // namespace

int32_t CUISkins::themeFromStyle(int32_t style) { return atLeastOne(style / 100); }

int32_t CUISkins::textureFromStyle(int32_t style) { return atLeastOne(style % 100); }

int32_t CUISkins::styleWithTheme(int32_t theme) {
    const std::optional<int32_t> style = currentStyle();
    return style ? theme * 100 + textureFromStyle(*style) : 1;
}

int32_t CUISkins::styleWithTexture(int32_t texture) {
    const std::optional<int32_t> style = currentStyle();
    return style ? themeFromStyle(*style) * 100 + texture : 1;
}

// --- Items ---

namespace {

constexpr const char* kSkinPrefix = "ui_skin_";
constexpr const char* kThumbnailPrefix = "wallpapertexturesmall";

int32_t styleId() { return PARI::CParamInfo::getId("TQX_GUI_STYLE"); }

std::string skinArchive(int32_t theme) { return std::string(kSkinPrefix) + std::to_string(theme) + ".zip"; }

// The number in a name after its prefix, without its last four characters ("%li"); -1 when none.
int32_t numberAfter(const std::string& name, size_t prefix) {
    std::string rest = name.size() > prefix ? name.substr(prefix) : std::string();
    if (rest.size() >= 4) rest.resize(rest.size() - 4);
    long number = 0;
    return std::sscanf(rest.c_str(), "%li", &number) == 1 ? static_cast<int32_t>(number) : -1;
}

// A PNG member ("archive|member") decoded by a new provider; none while the member is missing.
UIF::CUIFStreamedBitmapProvider* loadPicture(const std::string& path) {
    MMU::CGenericRcPtr<FSAI::IReader> reader = SERI::IFileContainer::CFactory::getInstance().open(path);
    if (reader.isNull()) return nullptr;
    auto* provider = new UIF::CUIFStreamedBitmapProvider();
    provider->setTransparentColor(0xFF, 0xFF, 0xFF);
    provider->retain();
    provider->initFromReader(new CUIBitmapStreamFactory::CStreamReader(reader, "png"));
    return provider;
}

template <class Item>
void sortByNumber(std::vector<Item*>& items) {
    for (Item* item : items) TQX_CHECK(item != nullptr);
    std::stable_sort(items.begin(), items.end(), [](Item* a, Item* b) { return a->getNumber() < b->getNumber(); });
}

template <class Item>
void releaseAll(std::vector<Item*>& items) {
    for (Item* item : items) item->release();
    items.clear();
}

template <class Item>
UIF::CUIFPresentationModel* itemAt(const std::vector<Item*>& items, float value) {
    if (!(value >= 0)) return nullptr;
    const auto index = static_cast<size_t>(std::trunc(std::min(value, 1e9f)));
    return index < items.size() ? items[index] : nullptr;
}

// The index of the first item of that number; -1 when none has it.
template <class Item>
float indexOf(const std::vector<Item*>& items, int32_t number) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->getNumber() == number) return static_cast<float>(i);
    return -1;
}

}  // namespace

CUISkins::CItemModel::CItemModel(const std::string& archiveName, int32_t number)
    : archiveName_(archiveName), number_(number) {}

CUISkins::CItemModel::~CItemModel() {
    if (text_) text_->release();
    if (picture_) picture_->release();
}

UIF::IUIFBitmapProvider* CUISkins::CItemModel::bitmap() {
    for (const std::string& path : picturePaths()) {
        if (picture_) break;
        picture_ = loadPicture(path);
    }
    return picture_;
}

UIF::IUIFTextProvider* CUISkins::CItemModel::textProvider() {
    if (!text_) {
        text_ = new UIF::CUIFSimpleTextProvider(std::to_string(number_).c_str(), true);
        text_->retain();
    }
    return text_;
}

std::vector<std::string> CUISkins::CModelThemes::CThemePresentationModel::picturePaths() const {
    return {archiveName() + "|wallpapertexturesmall01.png", archiveName() + "|skin_preview.png"};
}

std::vector<std::string> CUISkins::CModelTextures::CTexturePresentationModel::picturePaths() const {
    char member[48];
    std::snprintf(member, sizeof member, "|wallpapertexturesmall%02d.png", getNumber());
    return {archiveName() + member};
}

// --- Themes ---

CUISkins::CModelThemes::CModelThemes() { subscribe(styleId()); }

CUISkins::CModelThemes::~CModelThemes() { releaseAll(items_); }

void CUISkins::CModelThemes::refresh() {
    if (!items_.empty()) return;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (!files) return;
    MMU::CRcPtr<FSAI::IFileEnumerator> entries = files->enumerate("*");
    if (entries.isNull()) return;
    while (entries->isValid()) {
        const FSAI::CFileEntry entry = entries->next();
        if (entry.name.find(kSkinPrefix) == std::string::npos) continue;
        auto* item = new CThemePresentationModel(entry.name, numberAfter(entry.name, std::strlen(kSkinPrefix)));
        item->retain();
        items_.push_back(item);
    }
    sortByNumber(items_);
}

float CUISkins::CModelThemes::maximum() {
    refresh();
    return static_cast<float>(items_.size()) - 1;
}

UIF::CUIFPresentationModel* CUISkins::CModelThemes::modelForValue(float value) {
    refresh();
    return itemAt(items_, value);
}

float CUISkins::CModelThemes::value() {
    refresh();
    const std::optional<int32_t> style = currentStyle();
    return style ? indexOf(items_, themeFromStyle(*style)) : -1;
}

void CUISkins::CModelThemes::setValue(float value) {
    refresh();
    if (!(value >= minimum() && value <= maximum())) return;
    sendLong(styleId(), styleWithTheme(items_[static_cast<size_t>(value)]->getNumber()));
}

void CUISkins::CModelThemes::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {
    refresh();
    notifyObservers();
}

// --- Textures ---

CUISkins::CModelTextures::CModelTextures() { subscribe(styleId()); }

CUISkins::CModelTextures::~CModelTextures() { clear(); }

void CUISkins::CModelTextures::clear() { releaseAll(items_); }

void CUISkins::CModelTextures::refresh() {
    if (!items_.empty()) return;
    const std::optional<int32_t> style = currentStyle();
    if (!style) return;
    const std::string archive = skinArchive(themeFromStyle(*style));
    MMU::CGenericRcPtr<SERI::IFileContainer> container =
        SERI::IFileContainer::CFactory::getInstance().openContainer(archive);
    if (container.isNull()) return;
    FSAI::FileEnumeratorPtr members = container->enumerate("*");
    if (members.isNull()) return;
    while (members->isValid()) {
        const FSAI::CFileEntry member = members->next();
        if (member.name.rfind(kThumbnailPrefix, 0) != 0) continue;
        auto* item = new CTexturePresentationModel(archive, numberAfter(member.name, std::strlen(kThumbnailPrefix)));
        item->retain();
        items_.push_back(item);
    }
    sortByNumber(items_);
}

float CUISkins::CModelTextures::maximum() {
    refresh();
    return static_cast<float>(items_.size()) - 1;
}

UIF::CUIFPresentationModel* CUISkins::CModelTextures::modelForValue(float value) {
    refresh();
    return itemAt(items_, value);
}

float CUISkins::CModelTextures::value() {
    refresh();
    const std::optional<int32_t> style = currentStyle();
    return style ? indexOf(items_, textureFromStyle(*style)) : -1;
}

void CUISkins::CModelTextures::setValue(float value) {
    refresh();
    if (!(value >= minimum() && value <= maximum())) return;
    sendLong(styleId(), styleWithTexture(items_[static_cast<size_t>(value)]->getNumber()));
}

void CUISkins::CModelTextures::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {
    clear();
    refresh();
    notifyObservers();
}

// --- Background ---

namespace {
CUISkins::CBackgroundImagePresentationModel* gBackground = nullptr;
}  // namespace

CUISkins::CBackgroundImagePresentationModel::CBackgroundImagePresentationModel() { subscribe(styleId()); }

CUISkins::CBackgroundImagePresentationModel::~CBackgroundImagePresentationModel() {
    if (wallpaper_) wallpaper_->release();
}

CUISkins::CBackgroundImagePresentationModel* CUISkins::CBackgroundImagePresentationModel::getInstance() {
    if (!gBackground) {
        gBackground = new CBackgroundImagePresentationModel();
        gBackground->retain();
    }
    return gBackground;
}

bool CUISkins::CBackgroundImagePresentationModel::hasInstance() { return gBackground != nullptr; }

void CUISkins::CBackgroundImagePresentationModel::deleteInstance() {
    CBackgroundImagePresentationModel* background = gBackground;
    gBackground = nullptr;
    if (background) background->release();
}

UIF::IUIFBitmapProvider* CUISkins::CBackgroundImagePresentationModel::bitmap() {
    if (wallpaper_) return wallpaper_;
    const std::optional<int32_t> style = currentStyle();
    if (!style) return nullptr;
    char member[48];
    std::snprintf(member, sizeof member, "|wallpapertexture%02d.png", textureFromStyle(*style));
    wallpaper_ = loadPicture(skinArchive(themeFromStyle(*style)) + member);
    return wallpaper_;
}

void CUISkins::CBackgroundImagePresentationModel::prepareDraw(UIF::CUIFWidget* widget) {
    UIF::CUIFVisualAspect* aspect = widget ? widget->currentAspect() : nullptr;
    if (!aspect) return;
    UIF::CUIFBitmapDescriptor* icon = aspect->iconIfAny();
    if (icon && icon->provider()) {
        aspect->bitmap()->setProvider(bitmap());
    } else if (UIF::CUIFBitmapDescriptor* background = aspect->bitmapIfAny()) {
        background->setProvider(nullptr);
    }
}

void CUISkins::CBackgroundImagePresentationModel::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {
    if (wallpaper_) {
        UIF::CUIFStreamedBitmapProvider* old = wallpaper_;
        wallpaper_ = nullptr;
        old->release();
    }
    notifyObservers();
}

}  // namespace UICUtil
