#include "mac/cmacautorunner.h"

#include <fstream>
#include <sstream>

#include "mac/mactrace.h"
#include "symi/erunmodes.h"
#include "tcsi/ctracesource.h"
#include "ver/cxmlelementtree.h"

namespace MAC {

namespace {

std::string path() {
    std::string p = CMACAutorunner::kFileName;
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}

bool readText(VER::CXmlElement& object, const char* name, std::string& out) {
    VER::CXmlElement* e = VER::findChild(object, name);
    if (e == nullptr) return true;  // optional: keeps the default
    e->consumed = true;
    out = e->text;
    VER::trimString(out);
    return true;
}

}  // namespace

bool CMACAutorunner::load() {
    std::ifstream file(path(), std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    return loadText(text.str());
}

bool CMACAutorunner::loadText(const std::string& text) {
    std::unique_ptr<VER::CXmlElement> root = VER::parseXmlDocument(text);
    if (!root) {
        traceMac(TCSI::TL_ERROR, "autorunner.xml: bad format error detected during xml parsing");
        return false;
    }
    VER::CXmlElement* object = VER::equalsIgnoreCase(root->name.c_str(), kClassName)
                                   ? root.get()
                                   : VER::findChild(*root, kClassName);
    if (object == nullptr) {
        traceMac(TCSI::TL_ERROR, std::string("autorunner.xml: no object ") + kClassName);
        return false;
    }
    mainMode_.clear();
    subMode_.clear();
    script_.clear();
    readText(*object, "MainMode", mainMode_);
    readText(*object, "SubMode", subMode_);
    readText(*object, "Script", script_);
    return true;
}

bool CMACAutorunner::getModes(int32_t& runMode, int32_t& subMode) const {
    bool found = true;
    int32_t run = -1;
    if (mainMode_.empty()) {
        found = false;
    } else {
        run = SYMI::findRunMode(mainMode_, SYMI::RM_SERGER);
        if (run < 0) {
            traceMac(TCSI::TL_ERROR, "autorunner.xml: unknown RunMode: " + mainMode_);
            found = false;
        }
    }
    int32_t sub = SYMI::SM_IDLE;
    if (!subMode_.empty()) {
        sub = SYMI::findSubMode(subMode_, SYMI::LAST_SUBMODE - 1);
        if (sub < 0) {
            traceMac(TCSI::TL_ERROR, "autorunner.xml: unknown SubMode: " + subMode_);
            found = false;
        }
    }
    if (!found) return false;
    runMode = run;
    subMode = sub;
    return true;
}

bool CMACAutorunner::runScript() const {
    if (script_.empty()) return false;
    // No script engine is part of this build: the script cannot be loaded.
    traceMac(TCSI::TL_ERROR, "autorunner.xml: script '" + script_ + "' cannot be run");
    return false;
}

}  // namespace MAC
