/*
 * Parses command scripts into element trees and compares what they name with facts gathered from
 * the program's sources and from tables. The gathering functions fill one Known and have to finish
 * before check, which only reads it. For a group of scripts, check builds each tree and walks it
 * once, collecting class and field faults together with two lists of variable uses. Only when the
 * whole group is walked are the lists matched against each other, so a write in one script
 * satisfies a read in another. A last walk over the kept trees follows the module lock. Faults are
 * gathered as text in one vector that the steps share, so one run reports as many as it can.
 */
#include "scriptcheck.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

namespace scriptcheck {

namespace {

// How a command's element names a variable.
enum class EUse {
    kWrites,   // the command writes the variable of that name
    kOutput,   // writes it as one result among others, or beside its work: a script may leave it unread
    kReads,    // the command reads it
    kOperand,  // a number, or the name of a variable the command reads
};

// One row ties a command and one of its direct or nested leaf elements to a use. Both names are
// matched exactly and case counts, so a command with several variable elements needs a row for
// each.
struct VariableElement {
    const char* command;
    const char* element;
    EUse use;
};

// The elements of the commands that name a variable. A value bound with alias="name" reads the
// variable (writes it inside the message a CCmdReceiveMsgToVariable receives) and needs no row.
constexpr VariableElement kVariableElements[] = {
    {"CCmdSetVariable", "Name", EUse::kWrites},
    {"CCmdIncrementVariable", "Name", EUse::kWrites},
    {"CCmdTimeToVariable", "Name", EUse::kWrites},
    {"CCmdGetFreeMemSize", "Result", EUse::kWrites},
    {"CCmdCalculateVariable", "NameResult", EUse::kWrites},
    {"CCmdCalculateVariable", "Name1", EUse::kOperand},
    {"CCmdCalculateVariable", "Name2", EUse::kOperand},
    {"CCmdCalculateVariablePermanent", "NameResult", EUse::kWrites},
    {"CCmdCalculateVariablePermanent", "Name1", EUse::kOperand},
    {"CCmdCalculateVariablePermanent", "Name2", EUse::kOperand},
    {"CCmdCompareVariable", "Name1", EUse::kOperand},
    {"CCmdCompareVariable", "Name2", EUse::kOperand},
    {"CCmdCompareVariableIsInRange", "NameA", EUse::kOperand},
    {"CCmdCompareVariableIsInRange", "NameB", EUse::kOperand},
    {"CCmdCheckVariable", "Name", EUse::kReads},
    {"CCmdWaitVariable", "Variable", EUse::kReads},
    {"CCmdObserveVariable", "Variable", EUse::kReads},
    {"CCmdTraceVariable", "Variable", EUse::kReads},
    {"CCmdSendVariable", "Name", EUse::kReads},
    {"CCmdMapVariableValues", "Variable1", EUse::kReads},
    {"CCmdMapVariableValues", "Variable2", EUse::kWrites},
    {"CCmdIOPAnalogInputToVariable", "Variable", EUse::kWrites},
    {"CCmdIOPDigitalInputToVariable", "Variable", EUse::kWrites},
    {"CCmdIOPDigitalInputToVariableEx", "Variable", EUse::kWrites},
    {"CCmdIOPMachinePositionToVariable", "Variable", EUse::kWrites},
    {"CCmdIOPInputToVariablePermanently", "Variable", EUse::kWrites},
    {"CCmdIOPInputTiesVariablePermanently", "Variable", EUse::kWrites},
    {"CCmdIOPStepperMoveToSensor", "RemainingStepsToSensor", EUse::kOutput},
    {"CCmdIOPStepperMoveToSensor", "Steps", EUse::kOperand},
    {"CCmdIOPStepperExecuteMotion", "Steps", EUse::kOperand},
    {"CCmdIOPStepperExecuteMotion", "MaxTimeUs", EUse::kOperand},
    {"CCmdIOPVariableToAnalogOutput", "Variable", EUse::kReads},
    {"CCmdIOPVariableToDigitalOutput", "Variable", EUse::kReads},
    {"CCmdEBYGetHoopPosition", "PositionX", EUse::kOutput},
    {"CCmdEBYGetHoopPosition", "PositionY", EUse::kOutput},
    {"CCmdEMMGetAndSetHoopType", "HoopType", EUse::kOutput},
    {"CCmdEMMEbyStartPositionIsInHoopArea", "HoopType", EUse::kOutput},
    {"CCmdEMMModuleMoveParametersToVariable", "DriveSpeed", EUse::kOutput},
    {"CCmdEMMModuleMoveParametersToVariable", "EfRelease", EUse::kOutput},
    {"CCmdEMMModuleMoveParametersToVariable", "RampSetId", EUse::kOutput},
    {"CCmdEMMModuleMoveParametersToVariable", "UseExtMoveCmd", EUse::kOutput},
    {"CCmdEMMStitchDataToVariable", "PositionX", EUse::kOutput},
    {"CCmdEMMStitchDataToVariable", "PositionY", EUse::kOutput},
    {"CCmdEMMStitchDataToVariable", "StitchLength", EUse::kOutput},
    {"CCmdEMMStitchDataToVariable", "StitchIndex", EUse::kOutput},
    {"CCmdEMMStitchDataToVariable", "StopReason", EUse::kOutput},
    {"CCmdMACCheckSystemModeToVariable", "Variable", EUse::kWrites},
    {"CCmdUMSWindowStateToVariable", "Variable", EUse::kWrites},
    {"CCmdUMSWindowStateInModeToVariable", "Variable", EUse::kWrites},
    {"CCmdUMSCalibrationGetSpeed", "Name", EUse::kWrites},
    {"CCmdUMSPositionSetMaxSpeed", "MaxSpeed", EUse::kOperand},
    {"CCmdNPXMoveToVariableMm", "Variable", EUse::kReads},
    {"CCmdNPXMoveToVariableSteps", "Variable", EUse::kReads},
    {"CCmdNPXPositionMmToVariable", "Variable", EUse::kWrites},
    {"CCmdFFYMoveToVariableMm", "PositionMm", EUse::kReads},
    {"CCmdFFYWorkFeedMmToVariable", "WorkFeedMm", EUse::kWrites},
    {"CCmdTTAStepperMoveToVariable", "PositionSteps", EUse::kReads},
    {"CCmdPARParameterToVariable", "Variable", EUse::kWrites},
    {"CCmdPARCheckParameterToVariable", "Variable", EUse::kWrites},
    {"CCmdPARChangeParameterRequestToVariable", "Variable", EUse::kWrites},
    {"CCmdPARVariableToParameter", "Variable", EUse::kReads},
    {"CCmdPARVariableToParameterConfirmed", "Variable", EUse::kReads},
    {"CCmdPARVariableToTraceParameter", "Variable", EUse::kReads},
    {"CCmdSYMGetSubModeStringToId", "Id", EUse::kOutput},
    {"CCmdKICLEDStateToVariable", "Variable", EUse::kWrites},
    {"CCmdMSSGetStateChangeToVariable", "Id", EUse::kOutput},
    {"CCmdMSSGetStateChangeToVariable", "State", EUse::kOutput},
    {"CCmdFSAEepromReadFixedData", "Variable", EUse::kWrites},
    {"CCmdCCVLimitToVariable", "Variable", EUse::kWrites},
    {"CCmdCCVLimitVariable", "Variable", EUse::kReads},
};

// Inside this command an alias counts as a write instead of a read. A different command nested in
// it ends that meaning for its own subtree.
constexpr const char* kReceiveToVariable = "CCmdReceiveMsgToVariable";

// An element with its decoded attributes and text. Children are held by unique_ptr, so a Node
// keeps its address while its parent's vector grows; the reader's stack of raw pointers relies on
// this.
struct Node {
    std::string tag;
    std::map<std::string, std::string> attributes;
    std::string text;
    // Line of the opening "<", counted from 1. It stays 0 in the unnamed root that holds a
    // script's top elements.
    int32_t line = 0;
    std::vector<std::unique_ptr<Node>> children;
};

// Replaces the five predefined entities in a single pass and leaves any other "&" as it stands.
// Replaced text is not scanned again: in "&amp;lt;" the first five characters give "&", then "lt;"
// is copied, so the result is "&lt;" and not "<".
std::string decoded(const std::string& text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, character] : kEntities) {
                const std::string name(entity);
                if (text.compare(i, name.size(), name) == 0) {
                    out += character;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of white space alone ends here, since substr with npos as its start would throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The element tree of a script; a fault where the text is no well-formed element tree.
class CReader {
public:
    // Keeps references only, so the script and the fault list must outlive the reader. One reader
    // serves one read, as position and line are never reset.
    CReader(const Script& script, std::vector<std::string>& faults) : script_(script), faults_(faults) {}

    // Scans the text once, keeping the chain of open elements in a stack whose bottom is an
    // unnamed root. Returns that root, or null after the first fault, in which case the partial
    // tree is dropped. An empty text gives a root without children.
    std::unique_ptr<Node> read() {
        auto root = std::make_unique<Node>();
        std::vector<Node*> open{root.get()};
        const std::string& s = script_.text;
        while (pos_ < s.size()) {
            if (s[pos_] != '<') {
                const size_t end = s.find('<', pos_);
                const std::string text = s.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
                // Text is appended, so pieces separated by a comment or a child element end up
                // joined in the same node.
                open.back()->text += decoded(text);
                advanceTo(end == std::string::npos ? s.size() : end);
                continue;
            }
            // Tested before the general "<!" case, which ends at the first ">" and would stop
            // inside a comment such as "<!-- <A> -->".
            if (s.compare(pos_, 4, "<!--") == 0) {
                if (!skipPast("-->")) return fault("a comment without its end");
                continue;
            }
            if (s.compare(pos_, 2, "<?") == 0 || s.compare(pos_, 2, "<!") == 0) {
                if (!skipPast(">")) return fault("a declaration without its end");
                continue;
            }
            // Kept before advancing, because a tag may span several lines and its faults should
            // point to where it starts.
            const int32_t line = line_;
            const size_t end = s.find('>', pos_);
            if (end == std::string::npos) return fault("a tag without its end");
            std::string tag = s.substr(pos_ + 1, end - pos_ - 1);
            advanceTo(end + 1);
            if (!tag.empty() && tag[0] == '/') {
                const std::string name = trimmed(tag.substr(1));
                // A stack of one holds just the root. Refusing the end tag here keeps the root
                // from being popped and open.back() valid.
                if (open.size() < 2) return fault("</" + name + "> where nothing is open", line);
                if (open.back()->tag != name) {
                    return fault("</" + name + "> where <" + open.back()->tag + "> of line " +
                                     std::to_string(open.back()->line) + " is open",
                                 line);
                }
                open.pop_back();
                continue;
            }
            // "<A/>" leaves "A/" in tag. The slash is removed before parsing, and the node is
            // added to its parent without being opened, so no end tag is expected.
            const bool empty = !tag.empty() && tag.back() == '/';
            if (empty) tag.pop_back();
            auto node = std::make_unique<Node>();
            node->line = line;
            if (!parseTag(tag, *node)) return fault("a tag not read: <" + tag + ">", line);
            // The address is taken before the move, after which node is null. The parent owns the
            // element and the stack merely points to it.
            Node* added = node.get();
            open.back()->children.push_back(std::move(node));
            if (!empty) open.push_back(added);
        }
        // Elements still open at the end of the text are reported through the innermost one, with
        // the line it was opened on.
        if (open.size() != 1) return fault("<" + open.back()->tag + "> is not closed", open.back()->line);
        return root;
    }

private:
    // Splits a tag's inside into its name and name="value" pairs. For Id alias="X" the name is
    // "Id", the loop takes alias and leaves nothing, so the tag holds. Anything left over but
    // white space, such as an unquoted value, makes it false. A repeated attribute keeps its last
    // value.
    static bool parseTag(const std::string& tag, Node& node) {
        static const std::regex kAttribute(R"re(\s*([A-Za-z_][\w.-]*)\s*=\s*"([^"]*)")re");
        size_t i = 0;
        while (i < tag.size() && tag[i] != ' ' && tag[i] != '\t' && tag[i] != '\r' && tag[i] != '\n') ++i;
        node.tag = tag.substr(0, i);
        if (node.tag.empty()) return false;
        std::string rest = tag.substr(i);
        std::smatch match;
        // The match has to begin at position 0. Otherwise the search would skip over stray text
        // between attributes and that text would go unreported.
        while (std::regex_search(rest, match, kAttribute) && match.position(0) == 0) {
            node.attributes[match[1]] = decoded(match[2]);
            // The match refers to characters in rest, so the attribute has to be stored before
            // rest is replaced.
            rest = match.suffix();
        }
        return trimmed(rest).empty();
    }
    // The one place where pos_ moves. Each newline passed is counted here, so changing pos_
    // elsewhere would put the line numbers of later faults out of step.
    void advanceTo(size_t end) {
        for (; pos_ < end; ++pos_) {
            if (script_.text[pos_] == '\n') ++line_;
        }
    }
    // Moves behind the next mark. Without one the position stays where it was, so the caller's
    // fault names the line on which the construct starts.
    bool skipPast(const char* mark) {
        const size_t end = script_.text.find(mark, pos_);
        if (end == std::string::npos) return false;
        advanceTo(end + std::string(mark).size());
        return true;
    }
    // Records a fault and returns null, so that a caller can report and leave read in one
    // statement. A line of 0 stands for the current line.
    std::unique_ptr<Node> fault(const std::string& text, int32_t line = 0) {
        faults_.push_back(script_.path + ":" + std::to_string(line != 0 ? line : line_) + ": " + text);
        return nullptr;
    }

    const Script& script_;
    std::vector<std::string>& faults_;
    size_t pos_ = 0;
    int32_t line_ = 1;
};

// As the commands read an operand: a leading number makes it one.
bool isNumber(const std::string& text) {
    double number = 0;
    // sscanf returns 1 when a number was read, 0 for a name such as "Speed" and EOF for empty
    // text. So "12" is an operand by value and "Speed" a variable.
    return std::sscanf(text.c_str(), "%lf", &number) == 1;
}

// Where a command names a variable it reads or writes.
struct Use {
    std::string name;
    std::string path;
    int32_t line;
    // The nearest enclosing command, used in the fault's wording only; matching goes by name.
    std::string command;
    bool output = false;  // a write a script may leave unread (EUse::kOutput)
};

// Walks one script's tree. The fault, write and read lists belong to the caller and are only
// appended to, which lets several walkers, one a script, build up the picture of a whole group.
class CWalker {
public:
    CWalker(const Script& script, const Known& known, std::vector<std::string>& faults, std::vector<Use>& writes,
            std::vector<Use>& reads)
        : script_(script), known_(known), faults_(faults), writes_(writes), reads_(reads) {}

    // Visits the node, then its children in document order. The command and the receiving state
    // are passed down by value, so what one element changes reaches its subtree but not its
    // siblings.
    void walk(const Node& node, const std::string& command, bool receiving) {
        std::string current = command;
        bool inReceive = receiving;
        if (auto it = node.attributes.find("v"); it != node.attributes.end()) {
            // An unknown class is reported, yet the walk goes on into the element so that its
            // variables and nested classes are checked too.
            if (known_.classes.count(it->second) == 0) {
                faults_.push_back(script_.path + ":" + std::to_string(node.line) + ": unknown class \"" + it->second +
                                  "\" (<" + node.tag + " v=\"" + it->second + "\">)");
            }
            // Only a class whose name begins with "CCmd" becomes the current command. A message or
            // other object inside a command leaves it unchanged, so the elements within are still
            // credited to that command.
            if (it->second.rfind("CCmd", 0) == 0) {
                current = it->second;
                // Worked out anew at each command: a message class inside the receiving command
                // keeps the state, while another command nested there switches it off.
                inReceive = current == kReceiveToVariable;
            }
            checkFields(node, it->second);
        } else if (known_.fields.count(node.tag) != 0) {
            checkFields(node, node.tag);  // a script's outermost command, named by its tag
        }
        // Applies to an element with or without a "v". It comes after the command has been
        // updated, so an alias on a command's own element is credited to that command.
        if (auto it = node.attributes.find("alias"); it != node.attributes.end())
            (inReceive ? writes_ : reads_).push_back({it->second, script_.path, node.line, current});
        // Only a leaf can carry a variable's name as its text. An element bound by alias usually
        // has no text, and the empty value then keeps it out of the table's rows.
        if (node.children.empty() && !current.empty()) {
            const std::string value = trimmed(node.text);
            for (const VariableElement& row : kVariableElements) {
                if (current != row.command || node.tag != row.element || value.empty()) continue;
                // The output flag travels with the write. An operand becomes a read only if it is
                // no number: Steps with "200" adds nothing, while Steps with "StepCount" adds a
                // read of StepCount.
                if (row.use == EUse::kWrites || row.use == EUse::kOutput)
                    writes_.push_back({value, script_.path, node.line, current, row.use == EUse::kOutput});
                else if (row.use == EUse::kReads || !isNumber(value))
                    reads_.push_back({value, script_.path, node.line, current});
            }
        }
        for (const auto& child : node.children) walk(*child, current, inReceive);
    }

private:
    // Each element directly inside an object of a listed class is one of the class's fields: the
    // reader passes over any other, and the field it was meant for keeps its default.
    void checkFields(const Node& node, const std::string& className) {
        const auto fields = known_.fields.find(className);
        // A class without an entry is not checked at all, which is also the case for every class
        // when no fields table was loaded. An entry with an empty set is different: there each
        // child element is a fault.
        if (fields == known_.fields.end()) return;
        for (const auto& child : node.children) {
            if (fields->second.count(child->tag) != 0) continue;
            std::string names;
            for (const std::string& field : fields->second) names += (names.empty() ? "" : ", ") + field;
            faults_.push_back(script_.path + ":" + std::to_string(child->line) + ": <" + child->tag +
                              "> is no field of " + className + " (" + (names.empty() ? "it has none" : names) + ")");
        }
    }

    const Script& script_;
    const Known& known_;
    std::vector<std::string>& faults_;
    std::vector<Use>& writes_;
    std::vector<Use>& reads_;
};

// A variable read that nothing writes and the program does not publish, and a variable written
// that nothing reads, unless a command writes it as one of its results: each is a misspelling on
// one side, or a step left over.
void addVariableFaults(const std::vector<Use>& writes, const std::vector<Use>& reads, const Known& known,
                       std::vector<std::string>& faults) {
    // Starts as a copy of the published names, so a variable supplied by the program counts as
    // written before any script is looked at.
    std::set<std::string> written = known.published;
    std::set<std::string> results;
    // All writes are taken in before the first read is judged. The order of commands and of
    // scripts in the group therefore plays no part.
    for (const Use& write : writes) {
        written.insert(write.name);
        // Kept by name: a single output write excuses every write of that variable from having to
        // be read.
        if (write.output) results.insert(write.name);
    }
    std::set<std::string> read;
    for (const Use& use : reads) {
        // Recorded before the test below, so that a name already reported as unwritten still
        // counts as read. Unlike unread writes, each faulty read is reported at its own line.
        read.insert(use.name);
        if (written.count(use.name) != 0) continue;
        faults.push_back(use.path + ":" + std::to_string(use.line) + ": variable \"" + use.name + "\" read by " +
                         use.command + " is written by no command and not published by the program");
    }
    std::set<std::string> named;
    for (const Use& write : writes) {
        if (read.count(write.name) != 0 || results.count(write.name) != 0 || known.published.count(write.name) != 0)
            continue;
        if (!named.insert(write.name).second) continue;  // once, where it is first written
        faults.push_back(write.path + ":" + std::to_string(write.line) + ": variable \"" + write.name +
                         "\" written by " + write.command + " is read by no command");
    }
}

// The module lock. A class declaration's direct bases, by name ("class A : public B, C::D {").
void addBases(const std::string& text, Known& known) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    for (size_t at = text.find("class "); at != std::string::npos; at = text.find("class ", at + 1)) {
        // Skips a match that is the tail of a longer word, such as "subclass ".
        if (at > 0 && isName(text[at - 1])) continue;
        size_t i = at + 6;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
        const size_t nameStart = i;
        while (i < text.size() && isName(text[i])) ++i;
        const std::string name = text.substr(nameStart, i - nameStart);
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
        if (text.compare(i, 5, "final") == 0) i += 5;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
        // Goes on only with a single colon after the name. This drops forward declarations,
        // classes without bases and a qualified name such as "class A::B", where the colon is
        // doubled.
        if (name.empty() || i + 1 >= text.size() || text[i] != ':' || text[i + 1] == ':') continue;
        const size_t listEnd = text.find_first_of("{;", i);
        if (listEnd == std::string::npos) continue;
        // The last name of each base before its template arguments and the next comma.
        int32_t depth = 0;
        // word collects the name being read and last the latest complete one outside template
        // arguments. For "public B, C::D<E> {" last passes from "public" to "B", stored at the
        // comma, then from "C" to "D", stored at the brace; "E" is passed over at depth 1.
        std::string word, last;
        for (size_t j = i + 1; j <= listEnd; ++j) {
            const char c = text[j];
            if (isName(c)) {
                word += c;
                continue;
            }
            // Has to precede the change of depth. At "<" the template's own name still counts at
            // depth 0, and at ">" the argument just read is still at depth 1 and is left out.
            if (!word.empty() && depth == 0) last = word;
            word.clear();
            if (c == '<') ++depth;
            if (c == '>') --depth;
            // A comma between template arguments does not end a base. The closing "{" or ";" does,
            // since no comma follows the last one.
            if ((c == ',' && depth == 0) || j == listEnd) {
                if (!last.empty()) known.bases[name].insert(last);
                last.clear();
            }
        }
    }
}

// The exchanges with the module outside the module lock, below the node: a CCmdLock whose "Id" is
// bound to the lock's name holds its nested commands in it.
void moduleLockFaults(const Node& node, const Script& script, const std::set<std::string>& exchanges, bool locked,
                      std::vector<std::string>& faults) {
    // Separate from locked, because the lock covers what is nested in the CCmdLock and not the
    // element itself.
    bool inLock = locked;
    if (auto it = node.attributes.find("v"); it != node.attributes.end()) {
        if (it->second == "CCmdLock") {
            // All children are looked through before any is descended into, so the Id may stand
            // after the nested commands and still cover them.
            for (const auto& child : node.children) {
                const auto alias = child->attributes.find("alias");
                if (child->tag == "Id" && alias != child->attributes.end() && alias->second == kModuleLock)
                    inLock = true;
            }
        } else if (exchanges.count(it->second) != 0 && !locked) {
            faults.push_back(
                script.path + ":" + std::to_string(node.line) + ": " + it->second +
                " exchanges with the embroidery module outside the module lock (a CCmdLock with <Id alias=\"" +
                kModuleLock + "\">)");
        }
    }
    // The state goes down by value, so commands that follow a CCmdLock as siblings are judged by
    // the outer state again.
    for (const auto& child : node.children) moduleLockFaults(*child, script, exchanges, inLock, faults);
}

}  // namespace

// Collects the classes that derive from the exchange base, directly or through others, by
// repeating passes until one adds nothing. If A derives from B and B from the base, the first pass
// meets A too early and adds B, the second adds A and the third ends the loop. Every further pass
// needs a new name, so even circular entries come to an end.
std::set<std::string> moduleExchanges(const Known& known) {
    std::set<std::string> derived;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : known.bases) {
            if (derived.count(name) != 0) continue;
            for (const std::string& base : bases) {
                if (base == kModuleExchangeBase || derived.count(base) != 0) {
                    derived.insert(name);
                    grew = true;
                    break;
                }
            }
        }
    }
    return derived;
}

// Adds what one source text names, by pattern and not by parsing. In each pattern the first group
// is the name, which both loops rely on. Sets take the results, so repeated names and the order of
// the sources make no difference.
void addKnown(const std::string& text, Known& known) {
    static const std::regex kClassName(R"re(kClassName\s*=\s*"(\w+)")re");
    static const std::regex kMessage(R"re(TMessage<\s*\w+\s*,\s*"(\w+)")re");
    // The part between the parentheses and the brace may hold words such as "const override" but
    // no ";", so a mere declaration does not match and run on into a later body.
    static const std::regex kGetClassName(R"re(getClassName\(\)[^{;]*\{\s*return\s+"(\w+)"\s*;)re");
    static const std::regex kPublished(R"re(setSessionVariable\(\s*"([^"]+)")re");
    static const std::regex kConstant(R"re(CScriptConstants::getInstance\(\)\.add\(\s*"([^"]+)")re");
    for (const std::regex* pattern : {&kClassName, &kMessage, &kGetClassName}) {
        for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
            known.classes.insert((*it)[1]);
    }
    for (const std::regex* pattern : {&kPublished, &kConstant}) {
        for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
            known.published.insert((*it)[1]);
    }
    addBases(text, known);
}

// Takes the second column of each row as a published name. The first line is dropped unread and
// blank lines are skipped. A row without two commas or with an empty name gives false, and names
// from the rows before it stay in known.
bool addConstants(const std::string& table, Known& known) {
    std::stringstream rows(table);
    std::string row;
    std::getline(rows, row);  // the heading
    while (std::getline(rows, row)) {
        if (trimmed(row).empty()) continue;
        const size_t first = row.find(',');
        const size_t second = first == std::string::npos ? std::string::npos : row.find(',', first + 1);
        // For "7,Foo,x" the commas are at 1 and 5, so the name is the 3 characters from position
        // 2, "Foo".
        const std::string name = second == std::string::npos ? "" : trimmed(row.substr(first + 1, second - first - 1));
        if (name.empty()) return false;
        known.published.insert(name);
    }
    return true;
}

Known knownFrom(const std::filesystem::path& sources) {
    Known known;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        // Only a source that names a class, a session variable or a script constant is searched whole;
        // the others for their classes' bases.
        if (source.find("kClassName") == std::string::npos && source.find("TMessage<") == std::string::npos &&
            source.find("getClassName") == std::string::npos &&
            source.find("setSessionVariable") == std::string::npos &&
            source.find("CScriptConstants") == std::string::npos) {
            // The words tested above are the ones the patterns of addKnown depend on. A new
            // pattern there needs its word in this test as well, or sources holding only that word
            // would be passed over.
            addBases(source, known);
            continue;
        }
        addKnown(source, known);
    }
    return known;
}

// Reads rows of a class name followed by its fields, separated by white space and with no heading.
// Returns false when no row was found, so an empty table is not taken for a valid one.
bool addFields(const std::string& table, Known& known) {
    std::stringstream rows(table);
    bool any = false;
    for (std::string row; std::getline(rows, row);) {
        std::stringstream words(row);
        std::string className;
        if (!(words >> className)) continue;
        // Creates the entry even if no field follows, which marks the class as known to have none.
        // A class listed twice gets the fields of both rows.
        std::set<std::string>& fields = known.fields[className];
        for (std::string field; words >> field;) fields.insert(field);
        any = true;
    }
    return any;
}

std::vector<std::string> check(const std::vector<Script>& scripts, const Known& known) {
    std::vector<std::string> faults;
    std::vector<Use> writes;
    std::vector<Use> reads;
    // Kept in step with scripts by index, with null for a script that could not be read. The trees
    // have to last until the lock walk below.
    std::vector<std::unique_ptr<Node>> roots;
    for (const Script& script : scripts) {
        roots.push_back(CReader(script, faults).read());
        // A script that was not read adds no uses, so its variables can also show up as faults in
        // the others of its group.
        if (roots.back()) CWalker(script, known, faults, writes, reads).walk(*roots.back(), "", false);
    }
    // Runs once for the whole group, after the last script is walked; run for each script, it
    // would report variables that another script of the session writes or reads.
    addVariableFaults(writes, reads, known, faults);
    const std::set<std::string> exchanges = moduleExchanges(known);
    for (std::size_t i = 0; i < scripts.size(); ++i)
        if (roots[i]) moduleLockFaults(*roots[i], scripts[i], exchanges, false, faults);
    return faults;
}

}  // namespace scriptcheck
