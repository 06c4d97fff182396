#pragma once
// The one error a bad content file gives: "FILE: OBJECT/PATH: FIELD: what is wrong". The parts
// are kept apart too, so tests and tools can check where the fault is.
#include <stdexcept>
#include <string>

namespace rt {

struct ContentError : std::runtime_error {
    ContentError(std::string file, std::string object, std::string field, std::string what);

    std::string file;
    std::string object;  // path of names from the scene root; empty when not about one object
    std::string field;   // the key or "Component.field"; empty when not about one field
    std::string problem;
};

std::string format_content_error(const std::string& file, const std::string& object,
                                 const std::string& field, const std::string& what);

}  // namespace rt
