#include "runtime/content/template_vars.h"

namespace rt {

std::string var_text(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

namespace {
std::string substitute_in(const std::string& s, const TemplateVars& vars) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t open = s.find('{', i);
        const std::size_t close = open == std::string::npos ? open : s.find('}', open);
        if (close == std::string::npos) break;
        out.append(s, i, open - i);
        auto it = vars.find(s.substr(open + 1, close - open - 1));
        if (it != vars.end()) {
            out += var_text(it->second);
            i = close + 1;
        } else {
            out += '{';  // not ours: keep it and look again after the brace
            i = open + 1;
        }
    }
    out.append(s, i, std::string::npos);
    return out;
}
}  // namespace

void substitute_vars(nlohmann::json& j, const TemplateVars& vars) {
    if (vars.empty()) return;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > 2 && s.front() == '{' && s.back() == '}') {
            auto it = vars.find(s.substr(1, s.size() - 2));
            if (it != vars.end()) {
                j = it->second;
                return;
            }
        }
        j = substitute_in(s, vars);
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j) substitute_vars(e, vars);
    }
}

}  // namespace rt
