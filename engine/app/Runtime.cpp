#include "engine/app/Runtime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/app/AssetRoot.h"
#include "engine/app/FileSizeLimit.h"
#include "engine/app/OutputPaths.h"
#include "engine/app/GameSession.h"
#include "engine/app/PlayServices.h"
#include "engine/app/ProgressCommand.h"
#include "engine/app/RunSummary.h"
#include "engine/app/RunTrace.h"
#include "engine/app/WindowLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/CheckContent.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/GameFile.h"
#include "engine/core/Quote.h"
#include "engine/core/ReplacingFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/RecordingDownload.h"
#include "engine/render/Screenshot.h"
#include "engine/run/LevelChoice.h"
#include "engine/run/Trace.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/IntStore.h"
#include "engine/store/ProgressTransfer.h"
#include "engine/timeline/InputRecorder.h"
#include "engine/timeline/InputTimeline.h"
#include "engine/timeline/InputTimelinePlayer.h"
#include "engine/ui/UISystem.h"

namespace pa {

namespace fs = std::filesystem;

namespace {

constexpr double DefaultHeadlessSeconds = 10;

// The scene a run starts in: the one asked for, else the start scene of assets/game.json.
std::string StartScene(const fs::path& root, const RunOptions& options) {
    AssetFolder folder(root);
    if (options.scene.empty()) return ReadStartScene(folder);
    if (std::string problem = SceneNameProblem(folder, options.scene); !problem.empty())
        throw std::runtime_error("--scene: " + problem);
    return options.scene;
}

int CheckContentCommand(const fs::path& root) {
    auto problems = CheckContent(root);
    for (const auto& p : problems) std::printf("%s\n", p.what());
    if (problems.empty()) {
        std::printf("content is valid: %s\n", root.c_str());
        return 0;
    }
    std::printf("%zu problem%s found\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

// A trace or recording cut short (a full disk) must not pass for a whole one.
bool Kept(ReplacingFile* file) {
    std::string error;
    if (!file || file->Commit(error)) return true;
    std::fprintf(stderr, "pocket-arena: error: %s%s\n", error.c_str(), FileSizeLimitNote().c_str());
    return false;
}

// A run whose saves the store refused to the end (a full disk, a file size limit) must not end
// as if its progress were kept.
bool ProgressKept(const IntStore& store) {
    if (store.unsaved().empty()) return true;
    std::string keys;
    for (const auto& [key, value] : store.unsaved()) keys += (keys.empty() ? "" : ", ") + Quote(key) + " = " + std::to_string(value);
    const std::string note = FileSizeLimitNote();
    std::fprintf(stderr, "pocket-arena: error: progress was not kept: the store %s could not save %s%s\n",
                 Quote(store.file().string(), 200).c_str(), keys.c_str(), note.empty() ? " (a full disk?)" : note.c_str());
    return false;
}

// Where the run keeps its saves, for the check that no output takes their place; none when the
// environment names no home (the session then says so itself).
fs::path DataDirectoryOf(const RunOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    try {
        return DefaultDataDirectory();
    } catch (const std::exception&) {
        return {};
    }
}

// How a recording of this run is played back, for the recording's first line.
std::string ReplayCommand(const RunOptions& options, const std::string& scene) {
    std::string command = "pocket-arena --headless";
    command += options.sceneFile.empty() ? " --scene " + scene : " --scene-file " + options.sceneFile;
    command += " --seed " + std::to_string(options.seed);
    if (options.autoplay) command += options.newPlayer ? " --new-player" : " --autoplay";
    // A browser's asset folder is the page's packed copy, which means nothing where the
    // recording is played back.
    if (!options.assetsDir.empty() && WindowedPlatform().assetFolderOnDisk) command += " --assets " + options.assetsDir;
    command += " --input " + options.recordFile + " (from the save this run started with)";
    return command;
}

}  // namespace

GameSession::GameSession(const RunOptions& runOptions, const fs::path& root)
    : options(runOptions), world(runOptions.seed), content(root) {
    if (options.verbose) world.log().SetSink(Log::Console(LogLevel::Info));
    if (!options.inputFile.empty()) timeline.emplace(LoadInputTimeline(options.inputFile), options.inputFile);
    if (!options.headless) window = std::make_unique<Window>();
    // Headless, the run is the desktop's whatever the build.
    platform = window ? WindowedPlatform() : PlatformTraits::Desktop();
    world.SetCanQuit(platform.canQuit);

    fs::path dataDir = options.dataDir.empty() ? DefaultDataDirectory() : fs::path(options.dataDir);
    PlayBackends backends;
    // A chosen level is played apart from the saves: nothing is read from them or written.
    backends.store = options.level ? IntStore::InMemory() : IntStore::Open(dataDir, world.log());
    backends.layers = content.layers();
    backends.autoplay = options.autoplay;
    backends.newPlayer = options.newPlayer;
    std::unique_ptr<ReplacingFile> traceOut = OpenTraceFile(options.traceFile);
    traceFile = traceOut.get();
    backends.trace = std::move(traceOut);
    // Sound, links and vibration on the device with a window; headless runs record what would
    // have played and open nothing.
    if (window) {
        backends.audio = AudioSystem::CreateForDevice(world.log());
        backends.links = MakeWindowLinkOpener();
        backends.haptics = MakeWindowHaptics();
    }
    const PlayServices services = InstallPlayServices(world, std::move(backends));
    report = &services.report;
    store = &services.store;
    trace = Trace::Of(world);
    services.ui.SetFontFolder(root / "fonts");
    if (window) {
        world.log().Info("drawing with " + window->description());
        window->Attach(world);
        world.LimitPhysicsSteps(MaxWindowPhysicsSteps);
    }
    if (options.level) world.AddService(std::make_unique<LevelChoice>(*options.level - 1));
    world.SetSceneSource(content.SceneSource());

    std::string scene;
    if (!options.sceneFile.empty()) {
        scene = options.sceneFile;
        world.SetSceneSource([this, file = options.sceneFile](const std::string& name) {
            return name == file ? content.LoadSceneFile(file, SceneFileAccess::AnyLocation)
                                : content.LoadScene(name);
        });
    } else {
        scene = StartScene(root, options);
    }
    // Where the platform hands a recording over, its menus offer it from the first scene on.
    if (window && !options.recordFile.empty())
        if (auto download = MakeRecordingDownload(options.recordFile)) world.AddService(std::move(download));
    // Where the platform can hand a progress file over and take one, Settings offers both.
    if (window && !options.level)
        if (auto transfer = MakeProgressTransfer()) world.AddService<ProgressTransfer>(std::move(transfer));
    // A recording's window had its size before the first scene loaded, and the game knew what
    // its platform offers; so does its replay.
    if (timeline && timeline->recorded() && !window) timeline->ApplyBeforeFirstScene(world);
    world.LoadSceneNow(scene);
    if (window && !options.recordFile.empty()) {
        if (platform.writesFilesInPlace) {
            auto out = std::make_unique<ReplacingFile>(options.recordFile, "recording");
            recordingFile = out.get();
            recorder = std::make_unique<InputRecorder>(world, std::move(out), options.recordFile,
                                                       ReplayCommand(options, scene), platform);
        } else {
            recorder = std::make_unique<InputRecorder>(world, options.recordFile, ReplayCommand(options, scene), platform);
        }
    }
    wallStart = std::chrono::steady_clock::now();
}

GameSession::~GameSession() {
    // A run that stops with an error keeps what it traced and recorded up to there.
    std::string ignored;
    if (traceFile) traceFile->Commit(ignored);
    if (recordingFile) recordingFile->Commit(ignored);
}

bool GameSession::KeepOutputs() {
    const bool traceKept = Kept(traceFile);
    const bool recordingKept = Kept(recordingFile);
    return traceKept && recordingKept;
}

int GameSession::Finish(int code) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (trace) trace->WriteState();
    // Headless runs always sum up; a windowed one when a replay is to be compared with it.
    if (!window || trace || recorder) std::printf("%s\n", RunSummaryLine(world, *report, *store, options.seed, wall).c_str());
    const bool outputsKept = KeepOutputs();
    if (!ProgressKept(*store) || !outputsKept) return 1;
    return code;
}

int RunGame(const RunOptions& options, const char* argv0) {
    const fs::path root = ResolveAssetRoot(options.assetsDir, argv0);
    if (options.checkContent) return CheckContentCommand(root);
    if (!options.exportProgress.empty() || !options.importProgress.empty()) return ProgressCommand(options, root);
    CheckOutputPaths(options, root, DataDirectoryOf(options));
    // Found out now, not after a long run that then cannot keep its picture.
    if (!options.screenshot.empty())
        if (std::string problem = PngPathProblem(options.screenshot); !problem.empty())
            throw std::runtime_error("cannot write the screenshot " + Quote(options.screenshot, 200) + ": " + problem);

    auto session = std::make_unique<GameSession>(options, root);
    if (session->window) return PlayInWindow(std::move(session));

    World& world = session->world;
    std::optional<InputTimelinePlayer>& timeline = session->timeline;
    const bool replay = timeline && timeline->recorded();
    const double seconds = options.seconds.value_or(DefaultHeadlessSeconds);
    const long long frames = static_cast<long long>(std::ceil(seconds / options.frameDt - 1e-9));
    for (long long frame = 0; !world.quitRequested(); ++frame) {
        float dt = options.frameDt;
        if (replay) {
            // A recording brings its own frames; --seconds can cut it short or go on after it.
            if (options.seconds && world.time().unscaledTime >= *options.seconds - 1e-9) break;
            if (std::optional<float> step = timeline->NextFrame(world)) dt = *step;
            else if (!options.seconds) break;
        } else {
            if (frame >= frames) break;
            if (timeline) timeline->QueueDue(world.time().unscaledTime, world);
        }
        world.Frame(dt);
    }
    if (int code = session->Finish(0); code != 0) return code;
    if (!options.screenshot.empty()) {
        std::string error;
        if (!SaveScreenshotWithoutWindow(world, options.screenshot, error)) {
            std::fprintf(stderr, "pocket-arena: error: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace pa
