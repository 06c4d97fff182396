#pragma once
// Looks at what the game records: a store write is copied to the browser's IndexedDB (the store
// file lives on a file system mounted from it by web/pre.js), and when the page asks, every event
// goes to the console, where the browser test reads it. It sees each event as it is recorded,
// so the log need not keep them.
namespace rt {
class EventLog;
struct Event;
}  // namespace rt

namespace rt::web {

class EventWatch {
public:
    explicit EventWatch(bool to_console) : to_console_(to_console) {}
    // From now on every event the log records passes here; this must outlive the log's use.
    void watch(EventLog& log);
    // Saves the store to the browser when the frame wrote it.
    void after_frame();

private:
    void seen(const Event& e);

    bool to_console_;
    bool stored_ = false;
};

// Writes the saved files to IndexedDB; what a reload reads back.
void save_files_to_browser();

}  // namespace rt::web
