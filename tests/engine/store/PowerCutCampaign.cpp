/*
 * Runs one store through a series of simulated power cuts and counts what survives. Each round
 * opens the store, checks it against a ledger of earlier saves, then saves numbered values until
 * the disk loses power, and lastly restores the disk for the next round. The ledger, the save
 * counter and the figures live across rounds, since a round is judged by what the one before it
 * left. A StoreError is expected while the power is off and is a problem while it is on. The first
 * problem ends the run.
 */
#include "PowerCutCampaign.h"

#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "PowerCutDisk.h"
#include "StoreFileChecks.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

namespace pa::test {

namespace {

namespace fs = std::filesystem;

// Save n puts n under one of a few keys in turn, so every key's value only grows and any value
// tells which save wrote it.
constexpr int Slots = 7;
// Saves 1 and 8 both go to slot-1, so that slot holding 1 after save 8 means the newer save did
// not last.
std::string SlotKey(long n) { return "slot-" + std::to_string(n % Slots); }

// The phase of a round in which the cut is meant to strike.
enum class CutPlan { AmongSaves, WhileOpening, InCheckpoint };

// Of eight equally likely rolls, 0 cuts while opening, 1 and 2 cut in a checkpoint and the other
// five cut among the saves.
CutPlan PickPlan(std::mt19937& random) {
    const int roll = std::uniform_int_distribution<int>(0, 7)(random);
    return roll == 0 ? CutPlan::WhileOpening : roll <= 2 ? CutPlan::InCheckpoint : CutPlan::AmongSaves;
}

// The saves the store must hold, and checks them against what it does hold.
class Ledger {
public:
    void Acknowledge(long n) {
        // An acknowledged save must be found from now on, so it is no longer the one that may go
        // either way.
        confirmed_[SlotKey(n)] = n;
        inFlight_ = 0;
    }
    void InFlight(long n) { inFlight_ = n; }

    // Say slot-2 was acknowledged with 2 and save 9 was in flight. Finding 9 counts as kept and
    // finding 2 as gone, both of them allowed; finding 0 is a lost save, and 16 is a value no save
    // can account for.
    void Check(IntStore& store, PowerCutFigures& figures, const std::string& round) {
        bool inFlightSeen = false;
        for (int s = 0; s < Slots; ++s) {
            const std::string key = "slot-" + std::to_string(s);
            const long stored = store.GetInt(key, 0);
            // Looking up a key that was never saved creates it with 0, which matches the default
            // given to GetInt.
            long& expected = confirmed_[key];
            if (stored == expected) continue;
            if (inFlight_ != 0 && key == SlotKey(inFlight_) && stored == inFlight_) {
                inFlightSeen = true;
            } else if (stored < expected) {
                ++figures.lost;
                figures.problems.push_back(round + ": " + key + " holds " + std::to_string(stored) +
                                           " but " + std::to_string(expected) + " was acknowledged");
            } else {
                figures.problems.push_back(round + ": " + key + " holds " + std::to_string(stored) +
                                           ", which no save in reach wrote");
            }
            // From here on the value really found is what counts, so an in-flight save that was
            // kept has to survive later cuts as well.
            expected = stored;
        }
        // When a cut stops the store from opening, this check does not run and the save stays in
        // flight until a later round opens the store and settles it, once.
        if (inFlight_ != 0) ++(inFlightSeen ? figures.inFlightKept : figures.inFlightGone);
        inFlight_ = 0;
    }

private:
    std::map<std::string, long> confirmed_;
    long inFlight_ = 0;  // the save being made when the power went, until the next check
};

}  // namespace

std::string PowerCutFigures::Describe() const {
    std::ostringstream out;
    out << "power cuts                         " << cuts << "\n"
        << "  while the store opened           " << cutsWhileOpening << "\n"
        << "  inside a checkpoint              " << cutsInCheckpoint << "\n"
        << "  that tore a write                " << torn << "\n"
        << "acknowledged saves                 " << acknowledged << "\n"
        << "  lost                             " << lost << "\n"
        << "save in flight at the cut: kept    " << inFlightKept << "\n"
        << "                           gone    " << inFlightGone << "\n"
        << "unsynced changes reaching the disk " << unsyncedKept << "\n"
        << "  not reaching it                  " << unsyncedDropped << "\n";
    for (const auto& p : problems) out << "PROBLEM: " << p << "\n";
    return out.str();
}

// The disk and the choices made here start from the same seed, so a run can be repeated from the
// seed that the problem texts carry.
PowerCutFigures RunPowerCuts(const fs::path& folder, int cuts, std::uint32_t seed, bool flushesWork) {
    PowerCutFigures figures;
    PowerCutDisk disk(seed, flushesWork);
    std::mt19937 random(seed);
    Ledger ledger;
    long n = 0;
    const fs::path file = folder / IntStore::FileName;

    // Round `cuts` only opens and checks what the last cut left.
    for (int round = 0; round <= cuts && figures.problems.empty(); ++round) {
        const std::string name = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
        const CutPlan plan = PickPlan(random);
        // Armed before Open, so that the changes made by opening count towards it. The last round
        // arms nothing, as it only checks.
        if (round < cuts && plan == CutPlan::WhileOpening)
            disk.ArmCut(std::uniform_int_distribution<std::uint64_t>(1, 6)(random));

        Log log;
        LogCapture capture(log);
        std::unique_ptr<IntStore> store;
        try {
            store = IntStore::Open(folder, log);
            for (const auto& line : capture.lines()) figures.problems.push_back(name + ": " + line);
            if (const std::string aside = SetAsideStore(folder); !aside.empty())
                figures.problems.push_back(name + ": the store was set aside as " + aside);
            if (const std::string check = IntegrityCheck(file); check != "ok")
                figures.problems.push_back(name + ": integrity check: " + check);
            ledger.Check(*store, figures, name);
        } catch (const StoreError& e) {
            // Opening may fail because the power went; then store stays null and the round goes on
            // to the restore.
            if (!disk.PowerIsOff()) figures.problems.push_back(name + ": " + e.what());
        }
        // With three cuts, rounds 0 to 2 each end in one and round 3 leaves here after its checks.
        if (round == cuts || !figures.problems.empty()) break;

        // A cut armed for opening may not have struck by now. Nothing new is armed then, and it
        // strikes during the saves below without being counted as a cut while opening.
        if (store && !disk.PowerIsOff()) {
            if (plan == CutPlan::AmongSaves)
                disk.ArmCut(std::uniform_int_distribution<std::uint64_t>(1, 60)(random));
            else if (plan == CutPlan::InCheckpoint)
                disk.ArmCut(std::uniform_int_distribution<std::uint64_t>(1, 4)(random), true);
            while (!disk.PowerIsOff()) {
                ++n;
                // Noted before the call, so that a save interrupted by an exception is already
                // known as the one that may or may not be there.
                ledger.InFlight(n);
                try {
                    store->SetInt(SlotKey(n), n);
                } catch (const StoreError& e) {
                    if (!disk.PowerIsOff()) figures.problems.push_back(name + ": " + e.what());
                    break;
                }
                // A save whose call came back after the power failed (the checkpoint that
                // follows a commit was cut) was never known to the game as done.
                if (disk.PowerIsOff()) break;
                ledger.Acknowledge(n);
                ++figures.acknowledged;
            }
        } else if (plan == CutPlan::WhileOpening) {
            ++figures.cutsWhileOpening;
        }
        if (!figures.problems.empty()) break;
        store.reset();  // the connection dies with the power: nothing it does now reaches the disk

        // Comes after the store is gone, so that closing it cannot write into the restored files
        // that the next round opens.
        const PowerCutDisk::CutReport report = disk.Restore();
        ++figures.cuts;
        figures.unsyncedKept += report.kept;
        figures.unsyncedDropped += report.dropped;
        if (report.torn) ++figures.torn;
        // Counted from what the cut actually hit and not from the plan, so a cut aimed at the
        // saves that lands in a checkpoint is included.
        if (report.databaseFileTouched) ++figures.cutsInCheckpoint;
    }
    return figures;
}

}  // namespace pa::test
