#pragma once
// The files the store keeps beside its own. A damaged store's bytes go to FILE.corrupt, then
// FILE.corrupt.1, .2, ... numbered on from the newest, so a kept copy is never overwritten; only
// the newest few are kept, so a store damaged again and again neither fills the disk nor runs
// out of names. Temporaries a killed game left (FILE.tmp-XXXXXX) are swept once they are old
// enough that no game can still be writing them.
#include <string>

namespace rt::store_files {

constexpr int kKeptCopies = 3;
constexpr int kStaleTemporarySeconds = 60;

// A new, empty file for the next copy, created exclusively; its descriptor, with its name in
// `name`, or -1 (errno set) when none can be made.
int claim_next_copy(const std::string& path, std::string& name);
// Removes the copies older than the newest `keep`.
void drop_oldest_copies(const std::string& path, int keep);
// Removes FILE.tmp-* files untouched for `age_seconds`.
void sweep_stale_temporaries(const std::string& path, int age_seconds);

}  // namespace rt::store_files
