#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pa::test {

// What a run of power cuts on one store did and found.
struct PowerCutFigures {
    int cuts = 0;
    int cutsWhileOpening = 0;     // the store was being opened (the log recovered, the version written)
    int cutsInCheckpoint = 0;     // unsynced writes to the database file itself were pending
    long acknowledged = 0;        // saves whose SetInt returned before the cut
    int inFlightKept = 0;         // the save being made at the cut: there after the cut
    int inFlightGone = 0;         // ... or not
    long unsyncedKept = 0;        // unsynced writes and truncations that reached the disk whole
    long unsyncedDropped = 0;     // ... or not at all
    int torn = 0;                 // cuts that tore a write
    int lost = 0;                 // acknowledged saves missing afterwards: must stay 0
    std::vector<std::string> problems;  // the first thing found wrong, which ends the run

    std::string Describe() const;
};

// Runs the store, through the game's own IntStore::Open, over a PowerCutDisk in `folder` and
// cuts the power `cuts` times. Each cut strikes at a random change to the files: in most rounds
// among the saves, in some while the store opens, in some inside a checkpoint. After each cut
// the store is opened again as the game opens it; it must open without a warning and without
// setting anything aside, pass `PRAGMA integrity_check`, and hold every acknowledged save (and
// besides them at most the one save that was being made). Stops at the first problem.
PowerCutFigures RunPowerCuts(const std::filesystem::path& folder, int cuts, std::uint32_t seed,
                             bool flushesWork = true);

}  // namespace pa::test
