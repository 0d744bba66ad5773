/*
 * Loads the emulated machine from an XML file and turns it into a running expression network.
 * load() fetches the text and loadText() checks the element structure before the streamer fills
 * the map of top-level expressions. resolve() must follow, since it binds the expressions to one
 * another, rejects cycles and computes the first values; initialize() then announces the operating
 * items. The map owns the top-level expressions, while the links between expressions are plain
 * pointers. Bad input ends in an Error trace and a fatal stop, not in an error code for the
 * caller.
 */
#include "pfe/cexpressionnamespace.h"

#include <strings.h>

#include <memory>
#include <vector>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "pfe/cexpression.h"
#include "pfe/cexpressionfactory.h"
#include "pfe/pfetrace.h"
#include "seri/ccomplexmap.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/cxmlenvattribute.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvparser.h"
#include "seri/isercontext.h"

namespace PFE {

namespace {

// Reading a namespace file is limited to this size.
constexpr int32_t kMaxNamespaceFileSize = 16 * 1024 * 1024;

// Being noreturn lets callers use a pointer right after testing it for null, without an else
// branch.
[[noreturn]] void refuseFile(const std::string& file, const std::string& what) {
    pfeTrace(TCSI::TL_ERROR, "expression namespace '" + file + "': " + what);
    TQX_FATAL();
}

// Looks one level down only and returns the first match, ignoring case. Staying on one level is
// what lets the check notice an element that is missing here but present deeper in the subtree.
SERI::CXMLENVElement* directChild(SERI::CXMLENVElement* element, const char* name) {
    for (int32_t i = 0; i < element->getChildCount(); ++i) {
        SERI::CXMLENVElement* child = element->getChild(i);
        if (child != nullptr && strcasecmp(child->getName().c_str(), name) == 0) return child;
    }
    return nullptr;
}

// "TYPE" takes precedence over "v". With neither, the result is an empty name, which the factory's
// table does not hold, so the entry is refused.
std::string typeOf(SERI::CXMLENVElement* value) {
    SERI::CXMLENVAttribute* type = value->findAttribute("TYPE");
    if (type == nullptr) type = value->findAttribute("v");
    return type != nullptr ? type->value : std::string();
}

// Every entry of a map "Expressions" is an expression element with its own
// "Attributes" and "Expressions", of a type the factory creates; every entry of
// "Attributes" is an "Attribute". The reader would otherwise find a missing
// element in a child's subtree and bind a child's attributes to its parent.
void checkExpressions(SERI::CXMLENVElement* expressions, const std::string& parent, const std::string& file) {
    for (int32_t i = 0; i < expressions->getChildCount(); ++i) {
        SERI::CXMLENVElement* entry = expressions->getChild(i);
        if (entry == nullptr || entry->getName() != "e") continue;
        SERI::CXMLENVElement* keyElement = directChild(entry, "Key");
        const std::string key = keyElement != nullptr ? keyElement->getText() : std::string();
        // The dotted path serves the error messages: key "B" below "A" is reported as "A.B", and a
        // top-level key stands alone.
        const std::string name = parent.empty() ? key : parent + "." + key;
        if (keyElement == nullptr) refuseFile(file, "an entry below '" + parent + "' has no Key");
        SERI::CXMLENVElement* value = directChild(entry, "Value");
        if (value == nullptr) refuseFile(file, "expression '" + name + "' has no Value");
        const std::string type = typeOf(value);
        // The factory also knows "Attribute", but such an object is not a CExpression and must not
        // end up in a map of expressions.
        if (!CExpressionFactory::instance().knows(type) || type == "Attribute") {
            refuseFile(file, "expression '" + name + "' has the unknown type '" + type + "'");
        }
        SERI::CXMLENVElement* attributes = directChild(value, "Attributes");
        SERI::CXMLENVElement* children = directChild(value, "Expressions");
        if (attributes == nullptr) refuseFile(file, "expression '" + name + "' has no element Attributes");
        if (children == nullptr) refuseFile(file, "expression '" + name + "' has no element Expressions");
        for (int32_t a = 0; a < attributes->getChildCount(); ++a) {
            SERI::CXMLENVElement* attribute = attributes->getChild(a);
            if (attribute == nullptr || attribute->getName() != "e") continue;
            SERI::CXMLENVElement* attributeValue = directChild(attribute, "Value");
            if (attributeValue == nullptr || typeOf(attributeValue) != "Attribute") {
                SERI::CXMLENVElement* attributeKey = directChild(attribute, "Key");
                refuseFile(file, "expression '" + name + "': attribute '" +
                                     (attributeKey != nullptr ? attributeKey->getText() : std::string()) +
                                     "' is not an Attribute");
            }
        }
        // An empty "Expressions" element ends the recursion; a leaf must still have that element,
        // or it has been refused above.
        checkExpressions(children, name, file);
    }
}

}  // namespace

// Expressions point at one another as inputs and dependents, so from the first delete on, no value
// may be propagated through this network.
CExpressionNamespace::~CExpressionNamespace() {
    for (auto& entry : expressions_) delete entry.second;
}

// The context gets the map itself together with the factory, so reading can create each entry by
// its type name. The name "Expressions" must match the element that loadText() checks.
void CExpressionNamespace::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexMap<std::string, CExpression> expressions("Expressions", &expressions_,
                                                            &CExpressionFactory::instance());
    context.addCollection(expressions);
}

void CExpressionNamespace::load(const std::string& fileName, const std::string& directory) {
    std::string path = fileName;
    // A directory beginning with "V:" in either case is dropped entirely, as is an empty one:
    // "V:/data" with "m.xml" opens "m.xml", while "cfg" opens "cfg/m.xml".
    if (!(directory.size() >= 2 && (directory[0] == 'V' || directory[0] == 'v') && directory[1] == ':') &&
        !directory.empty()) {
        path = directory + "/" + fileName;
    }
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) refuseFile(fileName, "no file access");
    std::unique_ptr<FSAI::IReader> reader(files->openReader(false, path));
    if (!reader || !reader->isGood()) refuseFile(fileName, "cannot be opened");
    int32_t size = -1;
    // Seeking to the end and asking for the position yields the size. It stays -1 when the seek
    // fails, which the range check below refuses; that check also rewinds the reader for the
    // actual read.
    if (reader->seek(0, 2)) size = reader->tell();
    if (size < 0 || size > kMaxNamespaceFileSize || !reader->seek(0, 0)) refuseFile(fileName, "cannot be read");
    std::string text(static_cast<std::size_t>(size), '\0');
    // An empty file skips the read and is left to the parser to judge. A short read is refused,
    // since the rest of the buffer would be zero bytes.
    if (size > 0 && reader->read(text.data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) {
        refuseFile(fileName, "cannot be read");
    }
    loadText(text, fileName);
}

void CExpressionNamespace::loadText(const std::string& text, const std::string& fileName) {
    SERI::CXMLENVParser parser;
    SERI::CXMLENVElement* document = parser.parse(text.data(), static_cast<int32_t>(text.size()));
    if (document == nullptr) refuseFile(fileName, "is not well-formed");
    // The namespace may be the document element itself or a direct child of "root".
    SERI::CXMLENVElement* space = document->getName() == "root"
                                      ? directChild(document, "ExpressionNamespace")
                                      : (document->getName() == "ExpressionNamespace" ? document : nullptr);
    if (space == nullptr) refuseFile(fileName, "holds no ExpressionNamespace");
    SERI::CXMLENVElement* expressions = directChild(space, "Expressions");
    if (expressions == nullptr) refuseFile(fileName, "holds no Expressions");
    checkExpressions(expressions, std::string(), fileName);
    // Reading into a map that already has entries would mix two machines, so a namespace takes one
    // load, made before any addExpression().
    TQX_CHECK(expressions_.empty());
    SERI::CXMLENV2ObjStreamer streamer(document, nullptr);
    streamer.readComplexType(this);
    if (streamer.getState() != SERI::IStreamer::eGood) refuseFile(fileName, "cannot be read as a namespace");
}

// Each pass runs over all expressions before the next begins, because a reference may name an
// expression that comes later in key order.
void CExpressionNamespace::resolve() {
    // Names come first so that errors traced while binding can say which expression is meant.
    for (auto& [name, expression] : expressions_) expression->setFullName(name);
    for (auto& entry : expressions_) entry.second->resolve(this);
    // connect() walks the inputs that resolve() bound, entering each expression among the
    // dependents of its inputs.
    for (auto& entry : expressions_) entry.second->connect(this);
    checkForCycles();
    // Values are computed before activation, so a point already has one when it becomes reachable
    // from outside.
    for (auto& entry : expressions_) entry.second->refresh();
    for (auto& entry : expressions_) {
        if (entry.second->getClonedPointId().empty()) entry.second->activate();
    }
    // A clone copies another point by id, so clones wait until all other top-level expressions are
    // active.
    for (auto& entry : expressions_) {
        if (!entry.second->getClonedPointId().empty()) entry.second->activate();
    }
}

void CExpressionNamespace::checkForCycles() {
    // Depth-first through the inputs: an input met again while it is on the
    // path closes a cycle, which refresh and markStale would follow for ever.
    enum Colour : uint8_t { White, Grey, Black };
    // operator[] creates a missing entry with value zero, which is White; White must therefore
    // stay the first enumerator.
    std::map<CExpression*, Colour> colours;
    std::vector<CExpression*> path;
    std::vector<CExpression*> all;
    std::vector<CExpression*> pending;
    // Sub-expressions are collected too, since a cycle may run through nested expressions that no
    // top-level one reaches by its inputs.
    for (auto& entry : expressions_) pending.push_back(entry.second);
    while (!pending.empty()) {
        CExpression* e = pending.back();
        pending.pop_back();
        all.push_back(e);
        for (auto& child : e->getSubExpressions()) pending.push_back(child.second);
    }
    // An explicit stack replaces recursion, so a long chain of inputs cannot exhaust the call
    // stack. next is the index of the input to visit next.
    struct Frame {
        CExpression* expression;
        std::size_t next;
    };
    for (CExpression* start : all) {
        if (colours[start] != White) continue;
        std::vector<Frame> stack{{start, 0}};
        colours[start] = Grey;
        while (!stack.empty()) {
            // This reference dies when the vector grows, so the push_back below must remain the
            // last step of an iteration.
            Frame& top = stack.back();
            const auto& inputs = top.expression->getInputs();
            // All inputs are explored without meeting a cycle; Black keeps later starts from
            // walking this part again.
            if (top.next == inputs.size()) {
                colours[top.expression] = Black;
                stack.pop_back();
                continue;
            }
            CExpression* input = inputs[top.next++];
            const Colour colour = colours[input];
            if (colour == Grey) {
                std::string cycle;
                bool on = false;
                // Only the part of the path from the repeated expression onwards is reported. With
                // A reading B, B reading C and C reading B, the trace shows 'B' -> 'C' -> 'B' and
                // leaves out A.
                for (const Frame& frame : stack) {
                    if (frame.expression == input) on = true;
                    if (on) cycle += "'" + frame.expression->getFullName() + "' -> ";
                }
                pfeTrace(TCSI::TL_ERROR, "expression network has a cycle through its inputs: " + cycle + "'" +
                                             input->getFullName() + "'");
                TQX_FATAL();
            }
            if (colour == White) {
                colours[input] = Grey;
                stack.push_back({input, 0});
            }
        }
    }
}

// Only top-level items take part, and an input item is reached solely through an output item with
// the same id. Two outputs sharing an id would initialize its inputs twice.
void CExpressionNamespace::initialize(SYMI::CConfirmationTokenPtr token) {
    for (auto& [name, output] : expressions_) {
        const std::string item = output->getDescription();
        if (item.empty() || output->isSettable()) continue;
        output->doInitialize(token);
        for (auto& [otherName, input] : expressions_) {
            if (input->isSettable() && input->getDescription() == item) input->doInitialize(token);
        }
    }
}

// Searches top-level names only; a dotted path to a sub-expression is not followed.
CExpression* CExpressionNamespace::findExpression(const std::string& name) {
    auto it = expressions_.find(name);
    if (it == expressions_.end()) {
        pfeTrace(TCSI::TL_ERROR, "unknown expression '" + name + "' requested!");
        TQX_FATAL();
    }
    if (!it->second->getClonedPointId().empty()) {
        pfeTrace(TCSI::TL_ERROR, "you must not use cloned expression '" + name + "' !");
        TQX_FATAL();
    }
    return it->second;
}

// A name already present keeps its first expression and the new one is deleted, so the caller must
// not use its pointer afterwards without looking the name up.
void CExpressionNamespace::addExpression(const std::string& name, CExpression* expression) {
    TQX_CHECK(expression != nullptr);
    if (!expressions_.emplace(name, expression).second) delete expression;
}

}  // namespace PFE
