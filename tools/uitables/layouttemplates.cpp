#include "layouttemplates.h"

#include <algorithm>
#include <cctype>

namespace uitables {

namespace {

bool isIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "name(a, b)" → name and its arguments; "name()" has none.
std::string callOf(const Source& source, const Line& line, const std::string& text, std::vector<std::string>& args) {
    const size_t open = text.find('(');
    if (open == std::string::npos || text.back() != ')')
        fail(source, line.number, "a template is named with its arguments: name(a, b)" + line.where);
    const std::string name = trim(text.substr(0, open));
    if (!isIdentifier(name)) fail(source, line.number, "bad template name " + name + line.where);
    const std::string inner = trim(text.substr(open + 1, text.size() - open - 2));
    args.clear();
    if (!inner.empty())
        for (const std::string& a : splitTop(inner, ',')) args.push_back(trim(a));
    return name;
}

// The text with each parameter replaced by its argument.
std::string substitute(const Source& source, const Line& line, const std::vector<std::string>& params,
                       const std::vector<std::string>& args) {
    std::string out;
    const std::string& t = line.text;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '$') {
            out += t[i];
            continue;
        }
        std::string name;
        if (i + 1 < t.size() && t[i + 1] == '{') {
            const size_t close = t.find('}', i + 2);
            if (close == std::string::npos) fail(source, line.number, "${ without }" + line.where);
            name = t.substr(i + 2, close - i - 2);
            i = close;
        } else {
            size_t j = i + 1;
            while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || t[j] == '_')) ++j;
            name = t.substr(i + 1, j - i - 1);
            i = j - 1;
        }
        const auto p = std::find(params.begin(), params.end(), name);
        if (p == params.end()) fail(source, line.number, "unknown template parameter $" + name + line.where);
        out += args[static_cast<size_t>(p - params.begin())];
    }
    return out;
}

}  // namespace

std::vector<Line> LayoutTemplates::define(const Source& source, const std::vector<Line>& lines) {
    std::vector<Line> rest;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].indent != 0 || lines[i].text.rfind("template ", 0) != 0) {
            rest.push_back(lines[i]);
            continue;
        }
        const Line& head = lines[i];
        Template t{&source, {}, {}};
        const std::string name = callOf(source, head, trim(head.text.substr(9)), t.params);
        for (const std::string& p : t.params)
            if (!isIdentifier(p) || std::count(t.params.begin(), t.params.end(), p) > 1)
                fail(source, head.number, "bad or repeated template parameter " + p);
        for (; i + 1 < lines.size() && lines[i + 1].indent > 0; ++i) {
            Line body = lines[i + 1];
            if (t.body.empty() && body.indent != 2)
                fail(source, body.number, "a template's body is indented two blanks");
            body.indent -= 2;
            t.body.push_back(body);
        }
        if (t.body.empty()) fail(source, head.number, "template " + name + " has no body");
        // The parameters are checked once here, whether or not the template is used.
        const std::vector<std::string> probe(t.params.size());
        for (const Line& body : t.body) substitute(source, body, t.params, probe);
        if (!templates_.emplace(name, t).second) fail(source, head.number, "template " + name + " defined twice");
    }
    return rest;
}

std::vector<Line> LayoutTemplates::expand(const Source& source, const std::vector<Line>& lines) const {
    std::vector<Line> out;
    std::vector<std::string> open;
    expandInto(source, lines, out, open);
    return out;
}

void LayoutTemplates::expandInto(const Source& source, const std::vector<Line>& lines, std::vector<Line>& out,
                                 std::vector<std::string>& open) const {
    for (const Line& line : lines) {
        if (line.text.rfind("use ", 0) != 0) {
            out.push_back(line);
            continue;
        }
        std::vector<std::string> args;
        const std::string name = callOf(source, line, trim(line.text.substr(4)), args);
        auto it = templates_.find(name);
        if (it == templates_.end()) fail(source, line.number, "unknown template " + name + line.where);
        const Template& t = it->second;
        if (args.size() != t.params.size())
            fail(source, line.number,
                 "template " + name + " takes " + std::to_string(t.params.size()) + " arguments" + line.where);
        if (std::find(open.begin(), open.end(), name) != open.end())
            fail(source, line.number, "template " + name + " uses itself" + line.where);
        const std::string file = t.source == &source ? "" : " of " + t.source->name;
        std::vector<Line> body;
        for (const Line& b : t.body)
            body.push_back(
                {line.number, line.indent + b.indent, substitute(source, b, t.params, args),
                 line.where + " (in template " + name + ", its line " + std::to_string(b.number) + file + ")"});
        open.push_back(name);
        expandInto(source, body, out, open);
        open.pop_back();
    }
}

}  // namespace uitables
