#pragma once
// The whole scene as JSON: every object with its transform and components, every field read
// through the class's field table (private ones too), the class-wide fields of every registered
// class once, the scene's build index and the game time.
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class Engine;
class GameObject;

nlohmann::json dump_state(Engine& engine);
nlohmann::json dump_object(const GameObject& o);
// Writes the dump; false (with a message) when the file cannot be written.
bool write_state_dump(Engine& engine, const std::string& path);

}  // namespace rt
