#pragma once
// What the game tells the page it runs in (web/index.html), and what it asks of it.
namespace rt::web {

// Whether the page asked for the game's events on the console (index.html?log).
bool page_wants_event_log();
// The first frame is on the canvas: the page hides its loading note and notes the time.
void tell_page_first_frame();
// Whether the files the page fetches after the first frame are in the file system yet.
bool page_has_later_files();
// Shows (true) or hides the page's loading note over the canvas, while the game waits.
void tell_page_waiting(bool waiting);
// The game has ended (a quit from the menu, a content error): the page offers to start again.
void tell_page_ended(int exit_code);

}  // namespace rt::web
