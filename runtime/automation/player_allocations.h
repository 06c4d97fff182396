#pragma once
// Marks the built-in player's own work for a preloaded allocation counter
// (bench/startup/frame_allocs.cpp), so the allocations a frame that are published are the game's
// and not those of this test tool. The counter is found by name once; without it (any ordinary
// run, a browser) marking costs a test of a null pointer.
namespace rt::automation {

class PlayerAllocations {
public:
    PlayerAllocations();
    ~PlayerAllocations();
    PlayerAllocations(const PlayerAllocations&) = delete;
    PlayerAllocations& operator=(const PlayerAllocations&) = delete;
};

}  // namespace rt::automation
