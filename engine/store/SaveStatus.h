#pragma once

#include <cstdint>
#include <string>

#include "engine/core/WorldService.h"

namespace pa {

class World;

// How far the player's saves got, for what the game shows about them: a "saved" mark once a
// write is kept where it outlasts the run, and a plain notice while saves fail.
//
// The store numbers its committed writes (1, 2, ...) and says when they are durable: on the
// desktop at once (SQLite synced the file), in a browser when IndexedDB's transaction holding
// them completed, which the page reports and BeginFrame picks up. A component that saved takes
// committed() right after its write and shows its mark once Durable(that number) holds.
//
// Whoever finds saves failing (the store, the browser's persistence, a full disk) calls
// ReportFailure with a sentence for the player; the notice stays up until ReportRecovered or
// until the player taps it away (a new failure after a recovery shows it again).
class SaveStatus : public WorldService {
public:
    static constexpr const char* CannotSaveText = "Progress can't be saved right now";
    // How long a notice said once (ReportUnavailable) stays up.
    static constexpr double OnceSeconds = 8;

    // The world's status, or nullptr when the world has none (a test world).
    static SaveStatus* Of(World& world);

    // The store committed one more write; returns its number.
    std::uint64_t CountCommit() { return ++committed_; }
    // Every write up to `number` is durable.
    void MarkDurable(std::uint64_t number);
    std::uint64_t committed() const { return committed_; }
    std::uint64_t durable() const { return durable_; }
    bool Durable(std::uint64_t number) const { return number <= durable_; }

    void ReportFailure(const std::string& playerText);
    void ReportRecovered();
    // Saving is not possible at all here (no storage): said once, for OnceSeconds, and play
    // goes on with what is in memory.
    void ReportUnavailable(const std::string& playerText);
    bool failing() const { return failing_; }

    // The notice the player should see now; empty for none.
    const std::string& notice() const { return shown_ ? text_ : none_; }
    void DismissNotice() { shown_ = false; }

    // Picks up what the platform's persistence found since the last frame, and lets a notice
    // said once go.
    void BeginFrame(World& world) override;

private:
    std::uint64_t committed_ = 0;
    std::uint64_t durable_ = 0;
    bool failing_ = false;
    bool shown_ = false;
    bool once_ = false;
    bool onceStarted_ = false;
    double onceUntil_ = 0;
    std::string text_;
    std::string none_;
};

}  // namespace pa
