/*
 * Turns layout models and parameter values into picture names and looks each one up in the
 * manifests. The parameter files are scanned as plain text into a map from parameter number to its
 * set of values. The layouts are then expanded: their models yield the prefixes, and the list
 * models among them add values to that same map. The lookup starts after the last layout, since a
 * value added by the last line can belong to a name formed in the first. A Fault thrown on the way
 * ends up as the error text.
 */
#include "formednames.h"

#include <cstdlib>

#include "layouttemplates.h"
#include "paramcatalogue.h"
#include "tablewords.h"

namespace uitables {

namespace {

// The text between each "<tag>" and its "</tag>" in the text, from the position on.
std::vector<std::string> between(const std::string& text, const std::string& tag, size_t from = 0,
                                 size_t to = std::string::npos) {
    std::vector<std::string> parts;
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    // Each search resumes at the closing tag just found, so the parts come out in text order. An
    // element that closes beyond the limit is left out, which keeps one parameter from picking up
    // the tags of the next.
    for (size_t at = text.find(open, from); at != std::string::npos && at < to; at = text.find(open, at)) {
        const size_t end = text.find(close, at);
        if (end == std::string::npos || end > to) break;
        parts.push_back(text.substr(at + open.size(), end - at - open.size()));
        at = end;
    }
    return parts;
}

// A parameter argument: param(NAME) or NAME.
int32_t parameterOf(const Source& source, const Line& line, const std::string& arg, const ParamCatalogue& catalogue) {
    std::string a = trim(arg);
    // "param(" takes 6 characters and ")" one more: param(X), 8 long, keeps the 1 character from
    // position 6. A bare name passes unchanged.
    if (a.rfind("param(", 0) == 0 && a.back() == ')') a = a.substr(6, a.size() - 7);
    return catalogue.number(source, line.number, a, line.where);
}

}  // namespace

ParameterValues parameterValuesOf(const std::vector<Source>& parameterFiles) {
    ParameterValues values;
    for (const Source& file : parameterFiles) {
        const std::string& text = file.text;
        const std::string element = "<Element v=\"Parameter\">";
        for (size_t at = text.find(element); at != std::string::npos; at = text.find(element, at + 1)) {
            const size_t end = text.find("</Element>", at);
            const std::vector<std::string> ids = between(text, "ID", at, end), defs = between(text, "Def", at, end);
            // An element that lacks an ID or a Def, or whose first ID is not a number, gets no
            // entry in the map.
            if (ids.empty() || defs.empty() || !isNumber(trim(ids[0]))) continue;
            std::set<std::string>& taken = values[std::atoi(ids[0].c_str())];
            const std::vector<std::string> items = between(defs[0], "e");
            for (const std::string& item : items)
                if (!trim(item).empty()) taken.insert(trim(item));
            // The whole text is the value when the Def holds no e items: "<Def> 7 </Def>" gives 7,
            // "<Def><e>3</e><e>4</e></Def>" gives 3 and 4, and a blank one gives nothing. An id
            // met again, even in another file, adds to the same set.
            if (items.empty() && !trim(defs[0]).empty()) taken.insert(trim(defs[0]));
        }
    }
    return values;
}

std::vector<FormedName> formedNamesOf(const std::vector<Source>& layouts, const Source& catalogue,
                                      ParameterValues& values) {
    const ParamCatalogue params(catalogue);
    LayoutTemplates templates;
    std::vector<std::vector<Line>> rest;
    // Templates of all the layouts are defined before the first is expanded, so a layout can use
    // one that a later file defines. rest[i] holds the remaining lines of layouts[i].
    for (const Source& source : layouts) rest.push_back(templates.define(source, linesOf(source)));
    std::vector<FormedName> names;
    for (size_t i = 0; i < layouts.size(); ++i) {
        const Source& source = layouts[i];
        for (const Line& line : templates.expand(source, rest[i])) {
            for (const std::string& word : wordsOf(line.text)) {
                if (word.rfind("model=", 0) != 0) continue;
                const std::string model = word.substr(6);
                const size_t open = model.find('(');
                if (open == std::string::npos || model.back() != ')') continue;
                const std::string verb = model.substr(0, open);
                // Cuts the arguments out from between the brackets: vector(A,B,"p") is 15 long
                // with "(" at 6, so 15 - 6 - 2 = 7 characters from position 7 give A,B,"p".
                const std::vector<std::string> args = splitTop(model.substr(open + 1, model.size() - open - 2), ',');
                const bool single = verb == "paramToBitmap" || verb == "paramBitmap";
                const bool list = verb == "vector" || verb == "vectorParamBitmaps";
                if ((!single && !list) || args.size() < 2) continue;
                const int32_t first = parameterOf(source, line, args[0], params);
                // The prefix follows the parameter in a single model, and follows both the list
                // and the chosen parameter in a list model, where it may be missing.
                const size_t prefixAt = single ? 1 : 2;
                const std::string prefixArg = prefixAt < args.size() ? trim(args[prefixAt]) : std::string();
                if (list) {
                    // The list's elements are the values of the parameter it chooses.
                    const int32_t chosen = parameterOf(source, line, args[1], params);
                    // A copy, because both arguments may name the same parameter and a set must
                    // not be given a range of itself to insert. This stands before the prefix test
                    // so that a list without pictures still passes its elements on.
                    const std::set<std::string> elements = values[first];
                    values[chosen].insert(elements.begin(), elements.end());
                }
                if (prefixArg.empty() || prefixArg[0] != '"') continue;  // a list without pictures
                const std::string prefix = unquote(source, line.number, prefixArg);
                if (!prefix.empty()) names.push_back({source.name, line.number, line.where, prefix, first});
            }
        }
    }
    return names;
}

bool checkFormedNames(const std::vector<Source>& layouts, const Source& catalogue,
                      const std::vector<Source>& parameterFiles, const std::vector<Source>& manifests,
                      std::string& error) {
    try {
        ParameterValues values = parameterValuesOf(parameterFiles);
        const std::vector<FormedName> names = formedNamesOf(layouts, catalogue, values);
        std::set<std::string> drawn;
        for (const Source& manifest : manifests) {
            const std::set<std::string> files = drawnPictures(manifest);
            drawn.insert(files.begin(), files.end());
        }
        for (const FormedName& formed : names) {
            const std::set<std::string>& taken = values[formed.parameter];
            // A parameter that no file gives a value has an empty set here. Without this test the
            // loop below would not run and the name would count as drawn.
            if (taken.empty()) {
                error = formed.source + ":" + std::to_string(formed.line) + ": parameter " +
                        std::to_string(formed.parameter) + " takes no value to form a picture name with " +
                        formed.prefix + formed.where;
                return false;
            }
            // The set is in string order, so of two missing values "10" is reported before "9".
            for (const std::string& value : taken) {
                if (drawn.count(formed.prefix + value)) continue;
                error = formed.source + ":" + std::to_string(formed.line) + ": no picture " + formed.prefix + value +
                        " (" + formed.prefix + " and a value of parameter " + std::to_string(formed.parameter) + ")" +
                        formed.where;
                return false;
            }
        }
    } catch (const Fault& fault) {
        error = fault.text;
        return false;
    }
    return true;
}

}  // namespace uitables
