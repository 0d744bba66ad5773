#include "cmdi/ccmdfromfile.h"

#include <algorithm>
#include <vector>

#include "cmdi/ccmdcomposite.h"
#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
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

bool CCmdFromFile::load(std::string& why) {
    std::string directory = "V:";
    std::string name = fileName_;
    const size_t backslash = fileName_.find('\\');
    if (backslash != std::string::npos) {
        directory = fileName_.substr(0, backslash + 1);
        name = fileName_.substr(backslash + 1);
    }
    uint32_t& made = getSession()->commandsMade();
    if (made >= CCmdExecuter::kMaxScriptCommands) {
        why = CCmdExecuter::describeTooMany();
        return false;
    }
    SERI::CTextFileInput input(name, directory, 0, false, static_cast<int32_t>(CCmdExecuter::kMaxScriptBytes));
    if (input.getRefusedSize() > 0) {
        why = CCmdExecuter::describeTooLong(static_cast<uint64_t>(input.getRefusedSize()));
        return false;
    }
    if (!input.isGood()) return false;
    auto* script = new CCmdComposite();
    // What the reader read stays, also when it met an error on the way.
    if (!CCmdExecuter::readCounted(input, script, made)) {
        // Nothing of a file beyond the limit is kept.
        delete script;
        why = CCmdExecuter::describeTooMany();
        return false;
    }
    loaded_ = script;
    return true;
}

void CCmdFromFile::attachChildren() {
    const std::string key = platform::fs::normalise(fileName_);
    const bool refused = tIncluding.size() >= kMaxIncludeDepth ||
                         std::find(tIncluding.begin(), tIncluding.end(), key) != tIncluding.end();
    std::string why;
    if (loaded_ == nullptr && (refused || !load(why))) {
        trace(TCSI::TL_ERROR, "Failed to load: " + fileName_ + why);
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
