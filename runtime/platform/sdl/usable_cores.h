#pragma once
// How many cores this process may run on: the ones its CPU affinity allows (taskset, a cgroup's
// cpuset), not all the machine has, so work is not cut into more pieces than can run at once.
// On two cores of a fifteen-core machine, eight rasterising strips (each walking every row of
// its picture) cost far more than two.
namespace rt::sdl {

// At least 1.
unsigned usable_cores();

}  // namespace rt::sdl
