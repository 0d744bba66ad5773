#include "uicutil/cuimodelfilecontainer.h"

#include <cmath>
#include <cstdio>

#include "fsai/ifileenumerator.h"
#include "seri/ifilecontainer.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "ver/textutilities.h"

namespace UICUtil {

namespace {

// Truncated toward zero; NaN and values beyond 32 bits are no index (-1).
int32_t containerIndexOf(float value) {
    if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f) return -1;
    return static_cast<int32_t>(value);
}

}  // namespace

CUIModelFileContainer::CFile::CFile(const std::string& path, const std::string& name) : name_(name), path_(path) {}

CUIModelFileContainer::CFile::~CFile() {
    if (textProvider_) textProvider_->release();
    if (bitmapProvider_) bitmapProvider_->release();
}

UIF::IUIFBitmapProvider* CUIModelFileContainer::CFile::bitmap() {
    if (bitmapProvider_) return bitmapProvider_;
    const size_t dot = path_.rfind('.');
    if (dot == std::string::npos) return nullptr;
    MMU::CGenericRcPtr<FSAI::IReader> reader =
        SERI::IFileContainer::CFactory::getInstance().open(path_.substr(0, dot) + ".png");
    if (reader.isNull()) return nullptr;
    bitmapProvider_ = new UIF::CUIFStreamedBitmapProvider();
    bitmapProvider_->retain();
    bitmapProvider_->setTransparentColor(0xFF, 0xFF, 0xFF);
    bitmapProvider_->initFromReader(new CUIBitmapStreamFactory::CStreamReader(reader, "png"));
    return bitmapProvider_;
}

UIF::IUIFTextProvider* CUIModelFileContainer::CFile::textProvider() {
    if (bitmapProvider_) {
        std::snprintf(text_, sizeof text_, "%s", status_.c_str());
    } else if (!status_.empty()) {
        std::snprintf(text_, sizeof text_, "%s: %s", name_.c_str(), status_.c_str());
    } else if (name_.find(".tch") != std::string::npos || name_.find(".pch") != std::string::npos) {
        std::snprintf(text_, sizeof text_, "%s", name_.substr(0, name_.size() - 4).c_str());
    } else {
        std::snprintf(text_, sizeof text_, "%s", name_.c_str());
    }
    if (!textProvider_) {
        textProvider_ = new UIF::CUIFSimpleTextProvider(text_, false);
        textProvider_->retain();
    }
    return textProvider_;
}

CUIModelFileContainer::CUIModelFileContainer(const std::string& archive, const std::string& pattern)
    : archive_(archive), pattern_(pattern) {
    rebuild();
}

CUIModelFileContainer::~CUIModelFileContainer() { clearFiles(); }

void CUIModelFileContainer::clearFiles() {
    for (CFile* file : files_) {
        file->removeObserver(this);
        file->release();
    }
    files_.clear();
    selected_ = -1;
}

void CUIModelFileContainer::rebuild() {
    clearFiles();
    MMU::CGenericRcPtr<SERI::IFileContainer> container =
        SERI::IFileContainer::CFactory::getInstance().openContainer(archive_);
    if (container.isNull()) return;
    FSAI::FileEnumeratorPtr entries = container->enumerate(pattern_);
    if (entries.isNull()) return;
    while (entries->isValid()) {
        const FSAI::CFileEntry entry = entries->next();
        auto* file = new CFile(archive_ + "|" + entry.name, entry.name);
        file->retain();
        file->addObserver(this);
        files_.push_back(file);
    }
}

void CUIModelFileContainer::setPattern(const std::string& pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    rebuild();
}

CUIModelFileContainer::CFile* CUIModelFileContainer::selectedFile() const {
    if (selected_ < 0 || static_cast<size_t>(selected_) >= files_.size()) return nullptr;
    return files_[static_cast<size_t>(selected_)];
}

std::string CUIModelFileContainer::selectedName() const {
    const CFile* file = selectedFile();
    return file ? file->name() : std::string();
}

std::string CUIModelFileContainer::selectedPath() const {
    const CFile* file = selectedFile();
    return file ? file->path() : std::string();
}

bool CUIModelFileContainer::selectByName(const std::string& name) {
    for (size_t i = 0; i < files_.size(); ++i) {
        if (VER::equalsIgnoreCase(files_[i]->name().c_str(), name.c_str())) {
            selected_ = static_cast<int32_t>(i);
            notifyObservers();
            return true;
        }
    }
    return false;
}

UIF::CUIFPresentationModel* CUIModelFileContainer::modelForValue(float value) {
    const int32_t index = containerIndexOf(value);
    if (index < 0 || static_cast<size_t>(index) >= files_.size()) return nullptr;
    return files_[static_cast<size_t>(index)];
}

void CUIModelFileContainer::setValue(float value) {
    selected_ = containerIndexOf(value);
    notifyObservers();
}

}  // namespace UICUtil
