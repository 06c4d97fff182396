#pragma once
// Looks at what the game recorded each frame: a store write is copied to the browser's
// IndexedDB (the store file lives on a file system mounted from it by web/pre.js), and when the
// page asks, every event goes to the console, where the browser test reads it.
#include <cstddef>

namespace rt {
class EventLog;
}

namespace rt::web {

class EventWatch {
public:
    explicit EventWatch(bool to_console) : to_console_(to_console) {}
    void after_frame(const EventLog& log);

private:
    bool to_console_;
    std::size_t seen_ = 0;
};

// Writes the saved files to IndexedDB; what a reload reads back.
void save_files_to_browser();

}  // namespace rt::web
