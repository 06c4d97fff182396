#pragma once
// Which levels exist: the entries of the play scene's level host ("Controller.AllLevels") that
// name a level root. Read from the loaded scene, so a level added to the content is a level
// --level accepts without a change here.
#include <string>
#include <vector>

namespace rt {
class Engine;
}

namespace app {

// The level numbers of the loaded scene, in order; empty when it has no level host.
std::vector<int> levels_in_scene(rt::Engine& engine, const std::string& host_class = "Controller",
                                 const std::string& field = "AllLevels");

// Empty when `level` is one of `levels`; otherwise the message for --level, naming the range.
std::string level_problem(int level, const std::vector<int>& levels);

}  // namespace app
