#pragma once
// Checks the shipped command scripts before they run: each class a script names (v="...") is one
// the sources define, each element inside a listed class is one of its fields, each variable a
// command reads is written by a command of the script or of a script it runs with, or is one the
// program publishes, and each variable a command writes is read by one. Faults come as
// "file:line: text".
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace scriptcheck {

// What the program knows: the class names a script may name, the variables it sets itself and the
// script constants it registers by a written name, and each class's direct bases (for the module
// exchanges, below).
struct Known {
    std::set<std::string> classes;
    std::set<std::string> published;
    std::map<std::string, std::set<std::string>> fields;  // of the classes the table lists
    std::map<std::string, std::set<std::string>> bases;
};

// The module lock: the lock every exchange with the embroidery module is held in, a CCmdLock whose
// "Id" names it (alias="Lock.EmbroideryModule"); an exchange is a command of a class derived from
// kModuleExchangeBase. A command of those outside such a lock is a fault.
constexpr const char* kModuleLock = "Lock.EmbroideryModule";
constexpr const char* kModuleExchangeBase = "CModuleExchangeCmd";
// The command classes that exchange with the module.
std::set<std::string> moduleExchanges(const Known& known);

// The class names and published variables the sources under the folder define: a command's
// kClassName, a message's name in the message template, a type's getClassName() that returns a
// string, the names given to setSessionVariable and to CScriptConstants' add, and the bases of
// each class.
Known knownFrom(const std::filesystem::path& sources);
// The same, from the text of one source.
void addKnown(const std::string& text, Known& known);
// The names of a table of script constants (data/stop-reasons.csv: a heading, then
// "value,name,meaning" a row) as published variables; false when a row holds no name.
bool addConstants(const std::string& table, Known& known);

// The fields of the registered commands and messages, as listscriptfields writes them ("Class
// Field Field ..." a row); false when the table lists no class.
bool addFields(const std::string& table, Known& known);

struct Script {
    std::string path;  // as the faults name it
    std::string text;
};

// The faults of the scripts, in order of file and line (the module exchanges outside the module
// lock after the others); none when all hold. The scripts of one
// call run together (one session): a variable one writes may be read by another.
std::vector<std::string> check(const std::vector<Script>& scripts, const Known& known);

}  // namespace scriptcheck
