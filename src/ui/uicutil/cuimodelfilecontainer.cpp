/*
 * Lists the members of an archive that match a pattern as reference-counted file entries, keeps
 * one of them selected by index, and runs a member as a command script. The two helper models for
 * the selection hold no copy of it: they ask the container for the selected file on each call. A
 * change in a file reaches the container's modelChanged(), which passes it on to those helpers. A
 * run begins in startStop() and ends in scriptEnded(), reached from the executer's success or
 * failure callback; in between, output of its own session replaces the status text.
 */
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
    // Casting NaN or a value out of range to int32_t is undefined, so both are turned away first.
    // The bound is the largest float below 2^31. 2.9 gives 2, and -0.5 gives 0, which is the first
    // row.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f) return -1;
    return static_cast<int32_t>(value);
}

}  // namespace

CUIModelFileContainer::CFile::CFile(const std::string& path, const std::string& name) : name_(name), path_(path) {}

CUIModelFileContainer::CFile::~CFile() {
    if (textProvider_) textProvider_->release();
    if (bitmapProvider_) bitmapProvider_->release();
    if (executer_ != nullptr) executer_->terminate();
}

void CUIModelFileContainer::CFile::startStop() {
    if (executer_ != nullptr) {
        // The run does not end here: executer_ stays set and isRunning() stays true until
        // onSuccessful() or onFailed() arrives.
        executer_->setSessionVariable("$abort", 1);
        return;
    }
    auto* executer = new CMDI::CCmdExecuter();
    if (executer->load(path_)) {
        // This reference is given back at the end of scriptEnded(). It keeps the file alive when
        // the list is rebuilt while the script still runs.
        retain();
        executer_ = executer;
        // The receiver is kept between runs; scriptEnded() detached it, so a later run has to
        // attach it again.
        if (!output_)
            output_ = std::make_unique<COutputReceiver>(this);
        else
            output_->attachToChannel(&CMDI::CMsgCMDOutput::channel());
        // Written before run(), so that whatever the run reports replaces this text and not the
        // other way round.
        status_ = "Running. Press to stop";
        sessionId_ = executer->run(this, false);
    } else {
        // executer_ was not set and no reference was taken, so just the local executer has to be
        // ended.
        executer->terminate();
        status_ = "Failed to Load: " + path_;
    }
    notifyObservers();
}

void CUIModelFileContainer::CFile::onMsgCMDOutput(const CMDI::CMsgCMDOutput& message) {
    // The channel carries the output of other sessions too, so the session id picks out this
    // file's own.
    if (executer_ == nullptr || message.getSessionId() != sessionId_) return;
    status_ = message.getText();
    notifyObservers();
}

void CUIModelFileContainer::CFile::scriptEnded() {
    // A second end report finds no executer and returns, so the reference from startStop() is
    // released once per run.
    if (executer_ == nullptr) return;
    output_->detachFromChannel();
    executer_->terminate();
    // Cleared before the observers are told, so they already read the file as stopped, and the
    // destructor does not terminate the executer a second time.
    executer_ = nullptr;
    status_.clear();
    notifyObservers();
    // May be the last reference: nothing follows.
    release();
}

UIF::IUIFBitmapProvider* CUIModelFileContainer::CModelSelectedFile::bitmap() {
    CFile* file = container_->selectedFile();
    return file != nullptr ? file->bitmap() : nullptr;
}

UIF::IUIFTextProvider* CUIModelFileContainer::CModelSelectedFile::textProvider() {
    CFile* file = container_->selectedFile();
    return file != nullptr ? file->textProvider() : nullptr;
}

bool CUIModelFileContainer::CModelSelectedFile::isSelected() {
    CFile* file = container_->selectedFile();
    return file != nullptr && file->isSelected();
}

float CUIModelFileContainer::CModelStartStopScript::value() {
    CFile* file = container_->selectedFile();
    return file != nullptr && file->isRunning() ? 1 : 0;
}

void CUIModelFileContainer::CModelStartStopScript::setValue(float value) {
    // startStop() toggles, so a repeated 1 during a run would abort it without this test. 1 while
    // idle starts the script, 0 while it runs asks it to abort.
    if (value == this->value()) return;
    if (CFile* file = container_->selectedFile()) file->startStop();
}

// The name is looked up when the action is performed, so the action still finds its member after a
// rebuild. The value is ignored.
void CUIModelFileContainer::CActionSelectFile::performWithValue(float) { container_->selectByName(name_); }

UIF::IUIFBitmapProvider* CUIModelFileContainer::CFile::bitmap() {
    if (bitmapProvider_) return bitmapProvider_;
    // "a.zip|star.pch" is cut at its last dot and gives "a.zip|star.png".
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
    // Tests whether the icon has been loaded and does not load it, so the text depends on an
    // earlier call of bitmap(). With an icon and no status the text is empty.
    if (bitmapProvider_) {
        std::snprintf(text_, sizeof text_, "%s", status_.c_str());
    } else if (!status_.empty()) {
        // Text beyond the buffer is cut to 99 characters and the terminator.
        std::snprintf(text_, sizeof text_, "%s: %s", name_.c_str(), status_.c_str());
    } else if (name_.find(".tch") != std::string::npos || name_.find(".pch") != std::string::npos) {
        // "star.pch" reads "star". The name holds a four-character match, so the subtraction
        // cannot go below zero.
        std::snprintf(text_, sizeof text_, "%s", name_.substr(0, name_.size() - 4).c_str());
    } else {
        std::snprintf(text_, sizeof text_, "%s", name_.c_str());
    }
    // Made on the first call; later calls rewrite text_ and return the same provider.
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

CUIModelFileContainer::~CUIModelFileContainer() {
    if (selectedFileModel_ != nullptr) selectedFileModel_->release();
    if (startStopModel_ != nullptr) startStopModel_->release();
    clearFiles();
}

UIF::CUIFPresentationModel* CUIModelFileContainer::fileModel(bool selectionModel) {
    if (!selectionModel) return selectedFile();
    if (selectedFileModel_ == nullptr) {
        selectedFileModel_ = new CModelSelectedFile(this);
        selectedFileModel_->retain();
    }
    return selectedFileModel_;
}

CUIModelFileContainer::CModelStartStopScript* CUIModelFileContainer::startStopModel() {
    if (startStopModel_ == nullptr) {
        startStopModel_ = new CModelStartStopScript(this);
        startStopModel_->retain();
    }
    return startStopModel_;
}

CUIModelFileContainer::CActionSelectFile* CUIModelFileContainer::createSelectFileAction(const std::string& name) {
    return new CActionSelectFile(this, name);
}

void CUIModelFileContainer::clearFiles() {
    for (CFile* file : files_) {
        // A file whose script runs outlives the release below. Were it still observed, its next
        // change would call back into a container that has dropped it or is gone.
        file->removeObserver(this);
        file->release();
    }
    files_.clear();
    selected_ = -1;
}

void CUIModelFileContainer::forEachMember(
    const std::string& archive, const std::string& pattern,
    const std::function<void(const std::string& path, const std::string& name)>& visit) {
    MMU::CGenericRcPtr<SERI::IFileContainer> container =
        SERI::IFileContainer::CFactory::getInstance().openContainer(archive);
    if (container.isNull()) return;
    FSAI::FileEnumeratorPtr entries = container->enumerate(pattern);
    if (entries.isNull()) return;
    while (entries->isValid()) {
        const FSAI::CFileEntry entry = entries->next();
        visit(archive + "|" + entry.name, entry.name);
    }
}

void CUIModelFileContainer::rebuild() {
    clearFiles();
    forEachMember(archive_, pattern_, [this](const std::string& path, const std::string& name) {
        auto* file = new CFile(path, name);
        file->retain();
        file->addObserver(this);
        files_.push_back(file);
    });
}

void CUIModelFileContainer::setPattern(const std::string& pattern) {
    // The same pattern keeps the list and the selection, where a rebuild would lose both.
    if (pattern == pattern_) return;
    pattern_ = pattern;
    rebuild();
}

CUIModelFileContainer::CFile* CUIModelFileContainer::selectedFile() const {
    // setValue() may store an index outside the list, so the range is checked here, on reading.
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
            // Goes past setValue(), so no script is started, even with start-on-select.
            selected_ = static_cast<int32_t>(i);
            notifySelection();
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
    const int32_t index = containerIndexOf(value);
    if (startOnSelect_) {
        if (index < 0 || static_cast<size_t>(index) >= files_.size()) return;
        const CFile* current = selectedFile();
        // While row 2 runs, choosing row 3 changes nothing; choosing row 2 again goes on to
        // startStop() and asks for the abort.
        if (current != nullptr && current->isRunning() && index != selected_) return;
        // Stored before startStop(), whose notification makes the helper models read the selected
        // file.
        selected_ = index;
        files_[static_cast<size_t>(index)]->startStop();
    } else {
        selected_ = index;
    }
    notifySelection();
}

void CUIModelFileContainer::modelChanged() {
    // The helpers are made on demand and may not exist yet. The container's own observers are not
    // told, as neither the list nor the selection has changed.
    if (selectedFileModel_ != nullptr) selectedFileModel_->notifyObservers();
    if (startStopModel_ != nullptr) startStopModel_->notifyObservers();
}

void CUIModelFileContainer::notifySelection() {
    notifyObservers();
    if (selectedFileModel_ != nullptr) selectedFileModel_->notifyObservers();
}

}  // namespace UICUtil
