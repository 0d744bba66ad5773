#include "cmdi/ccmdfromfile.h"

#include <algorithm>
#include <vector>

#include "cmdi/ccmdcomposite.h"
#include "cmdi/cmdchildren.h"
#include "cmdi/cmditrace.h"
#include "cmdi/icmdfactory.h"
#include "platform/filesystem.h"
#include "seri/csimpleattribute.h"
#include "seri/ctextfileinput.h"
#include "seri/isercontext.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

namespace {

// The files being included on this thread, outermost first, normalised.
thread_local std::vector<std::string> tIncluding;

}  // namespace

void CCmdFromFile::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdFromFile(); });
}

CCmdFromFile::~CCmdFromFile() { delete loaded_; }

void CCmdFromFile::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> fileName("FileName", &fileName_, true);
    context.addSimpleAttribute(fileName);
}

bool CCmdFromFile::load() {
    std::string directory = "V:";
    std::string name = fileName_;
    const size_t backslash = fileName_.find('\\');
    if (backslash != std::string::npos) {
        directory = fileName_.substr(0, backslash + 1);
        name = fileName_.substr(backslash + 1);
    }
    auto* script = new CCmdComposite();
    SERI::CTextFileInput input(name, directory, 0, false);
    if (!input.isGood()) {
        delete script;
        return false;
    }
    // What the reader read stays, also when it met an error on the way.
    input.streamComplexType(script);
    loaded_ = script;
    return true;
}

void CCmdFromFile::attachChildren() {
    const std::string key = platform::fs::normalise(fileName_);
    const bool refused = tIncluding.size() >= kMaxIncludeDepth ||
                         std::find(tIncluding.begin(), tIncluding.end(), key) != tIncluding.end();
    if (loaded_ == nullptr && (refused || !load())) {
        trace(TCSI::TL_ERROR, "Failed to load: " + fileName_);
        return;
    }
    if (refused) return;
    tIncluding.push_back(key);
    loaded_->init(getSession());
    tIncluding.pop_back();
}

void CCmdFromFile::prepare() {
    if (loaded_ != nullptr) loaded_->callPrepare();
}

void CCmdFromFile::onCancel() {
    if (loaded_ != nullptr) loaded_->cancel();
}

void CCmdFromFile::execute() {
    if (loaded_ == nullptr) {
        fail();
        return;
    }
    loaded_->start(this);
}

void CCmdFromFile::onSuccessful() {
    // A completion that was queued when the command was cancelled.
    if (isRunning()) succeed();
}

void CCmdFromFile::onFailed() {
    if (isRunning()) fail();
}

OMThread* CCmdFromFile::getThread() const { return sessionThreadOf(*this); }

}  // namespace CMDI
