/*
 * Fills placeholders by walking a JSON value recursively and changing its strings in place. A
 * string that is one whole placeholder takes the variable's JSON value, and other strings are
 * rebuilt as text by substitute_in. The recursion passes one budget pointer along, so all strings
 * under the value draw on the same allowance.
 */
#include "runtime/content/template_vars.h"

namespace rt {

std::string var_text(const nlohmann::json& value) {
    // dump() would put quotes around a string, so strings are taken raw; a number 5 becomes "5".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

namespace {
void too_long() {
    throw TextBudgetError("the texts made by filling in {variables}");
}

std::string substitute_in(const std::string& s, const TemplateVars& vars, std::size_t limit) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t open = s.find('{', i);
        const std::size_t close = open == std::string::npos ? open : s.find('}', open);
        if (close == std::string::npos) break;
        // No name holds a brace: only the last '{' before the '}' can open one. Looking no
        // further back keeps a text full of braces linear.
        open = s.rfind('{', close);
        // With x = 1, "a{b{x}" first finds the brace at 1, moves to the one at 3, copies "a{b" and
        // then adds "1".
        out.append(s, i, open - i);
        auto it = vars.find(s.substr(open + 1, close - open - 1));
        if (it != vars.end()) {
            out += var_text(it->second);
            if (out.size() > limit) too_long();
            i = close + 1;
        } else {
            out += '{';  // not ours: keep it and look again after the brace
            i = open + 1;
        }
    }
    out.append(s, i, std::string::npos);
    return out;
}

void spend(std::size_t* budget, std::size_t bytes) {
    if (!budget) return;
    // Checked before subtracting, since the unsigned budget would wrap; using it up exactly is
    // allowed.
    if (bytes > *budget) too_long();
    *budget -= bytes;
}
}  // namespace

void substitute_vars(nlohmann::json& j, const TemplateVars& vars, std::size_t* budget) {
    if (vars.empty()) return;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // "{a} {b}" passes this test too, but looks up "a} {b"; when that finds nothing it goes on
        // to substitute_in.
        if (s.size() > 2 && s.front() == '{' && s.back() == '}') {
            auto it = vars.find(s.substr(1, s.size() - 2));
            if (it != vars.end()) {
                if (it->second.is_string())
                    spend(budget, it->second.get_ref<const std::string&>().size());
                // s refers to the string inside j and dies with this assignment, so nothing may
                // use it afterwards.
                j = it->second;
                return;
            }
        }
        if (s.find('{') == std::string::npos) return;
        std::string out = substitute_in(s, vars, budget ? *budget : std::string::npos);
        spend(budget, out.size());
        j = std::move(out);
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j) substitute_vars(e, vars, budget);
    }
}

}  // namespace rt
