#pragma once
// Layout templates: blocks a layout repeats, written once.
//
//   template pagingSet(name, x, y)    at the left margin, anywhere in a file; its body is the
//     panel ${name}Text $x $y 68 32   lines indented below it; $p or ${p} stands for argument p
//   use pagingSet(store, 294, 346)    where the body's widgets go; they take its indentation
//
// A body may use other templates; a fault inside one is reported at the outermost use line,
// with the template and its own line. A layout written in several files defines templates in
// each and uses them in any.
#include <map>
#include <string>
#include <vector>

#include "tablewords.h"

namespace uitables {

class LayoutTemplates {
public:
    // Takes the templates out of a source's lines; answers the other lines, in their order.
    std::vector<Line> define(const Source& source, const std::vector<Line>& lines);
    // The lines with each use replaced by its template's body.
    std::vector<Line> expand(const Source& source, const std::vector<Line>& lines) const;

private:
    struct Template {
        const Source* source;
        std::vector<std::string> params;
        std::vector<Line> body;  // indented from 0
    };
    void expandInto(const Source& source, const std::vector<Line>& lines, std::vector<Line>& out,
                    std::vector<std::string>& open) const;

    std::map<std::string, Template> templates_;
};

}  // namespace uitables
