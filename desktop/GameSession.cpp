#include "desktop/GameSession.h"

#include "app/GameApp.h"
#include "desktop/NoticeToast.h"
#include "desktop/RewardVideoScreen.h"
#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/SaveWriter.h"
#include "engine/base/Singleton.h"
#include "host/HostCallBridge.h"
#include "host/HostSettings.h"
#include "storage/GameSettings.h"
#include "storage/LeaderboardBest.h"
#include "storage/StorageNotices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#ifndef QBP_DEFAULT_RESOURCE_ROOT
#define QBP_DEFAULT_RESOURCE_ROOT ""
#endif
#ifndef QBP_BUILD_DIR
#define QBP_BUILD_DIR ""
#endif

namespace desktop {
namespace {

std::filesystem::path programDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : self.parent_path();
}

// Whether `dir` lies in the build tree this program was built in.
bool insideBuildTree(const std::filesystem::path& dir) {
    const std::string build = QBP_BUILD_DIR;
    if (build.empty() || dir.empty()) return false;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(build, error);
    if (error) return false;
    const std::filesystem::path here = std::filesystem::weakly_canonical(dir, error);
    if (error) return false;
    const auto [rootEnd, hereAt] = std::mismatch(root.begin(), root.end(), here.begin(), here.end());
    return rootEnd == root.end();
}

} // namespace

bool isResourceRoot(const std::string& root) {
    if (root.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::path(root) / "hd_textures" / GameApp::spriteSheets().front(), error);
}

std::string defaultResourceRoot() {
    const std::filesystem::path dir = programDirectory();
    if (!dir.empty()) {
        for (const auto& candidate :
             {dir / "assets", dir.parent_path() / "share" / "quill-block-puzzle" / "assets"}) {
            if (isResourceRoot(candidate.string())) return candidate.lexically_normal().string();
        }
    }
    // The build's own resource root only serves programs run from that build tree, so an installed
    // copy never quietly runs on a build tree's files.
    if (insideBuildTree(dir) && isResourceRoot(QBP_DEFAULT_RESOURCE_ROOT)) return QBP_DEFAULT_RESOURCE_ROOT;
    return {};
}

GameSession::GameSession(SessionConfig config) : m_config(std::move(config)) {
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(m_config.dataDir);
    m_dataDir = files.getWritablePath();
    // Before any store reads its file: a save interrupted by a crash is finished or undone, and the
    // temporaries of interrupted writes go.
    // A session starts the writer afresh too: what an earlier session failed to save is its own affair.
    engine::SaveWriter::destroyInstance();
    engine::SaveWriter::getInstance().recover(m_dataDir);
    m_resourceRoot = m_config.resourceRoot.empty() ? defaultResourceRoot() : m_config.resourceRoot;
    files.setResourceRoot(m_resourceRoot);
    files.setSearchPaths({});
    if (m_config.seed) engine::Random::seed(*m_config.seed);

    DesktopHostOptions hostOptions;
    hostOptions.dataDir = m_dataDir;
    hostOptions.setClipboard = m_config.setClipboard;
    hostOptions.clock = [] { return engine::Director::getInstance().getTotalTime(); };
    hostOptions.videoMode = m_config.rewardVideo;
    hostOptions.videoSeconds = m_config.rewardVideoSeconds;
    // What a phone would show in another app (the store page, the leaderboard, the share sheet) is
    // said in a toast over the game, so such a tap never goes unanswered; the session's listener
    // hears it too.
    auto notice = [onNotice = m_config.onNotice](const std::string& title, const std::string& text) {
        NoticeToast::show(title, text);
        if (onNotice) onNotice(title, text);
    };
    hostOptions.presentVideo = [notice](RewardedVideo& video) { RewardVideoScreen::present(video, notice); };
    hostOptions.showNotice = notice;
    hostOptions.onFileRefused = m_config.onDamagedFile;
    hostOptions.storedBest = [] { return std::int64_t{storage::readBestScore()}; };
    hostOptions.bestLeaderboard = HostSettings::leaderboardIdentifier();
    m_host = std::make_unique<DesktopHost>(std::move(hostOptions));
    if (m_config.signedIn) m_host->signIn();
    if (m_config.configureHost) m_config.configureHost(*m_host);
    HostCallBridge::setBackend(m_host.get());
    // A settings store lost with the generation before it takes the best score back from here.
    storage::setLeaderboardBestReader([host = m_host.get()] {
        const auto board = host->store().getLeaderboard(HostSettings::leaderboardIdentifier());
        return board.empty() ? 0L : static_cast<long>(board.front().score);
    });

    // Every store and manager of the game starts from what the data directory holds.
    engine::dropProcessStores();
    m_storageNotices = std::make_unique<StorageNoticeHook>(
        [onDamagedFile = m_config.onDamagedFile](const storage::StorageNotice& notice) {
            if (onDamagedFile && notice.kind == storage::StorageNotice::Kind::DamagedFile)
                onDamagedFile(notice.text);
        });
    // The host read its state before the stores started afresh; what it found is said with theirs.
    if (std::optional<std::string> text = m_host->takeStoreNotice())
        storage::StorageNotices::getInstance().post({DesktopHostStore::kDamagedTitle, std::move(*text)});
    m_app = std::make_unique<GameApp>();
}

GameSession::~GameSession() {
    m_app.reset(); // writes the settings out
    engine::SaveWriter::getInstance().flush();
    HostCallBridge::setBackend(nullptr);
    storage::setLeaderboardBestReader({});
    m_host.reset();
}

bool GameSession::launch() {
    m_app->initGLContextAttrs();
    return m_app->applicationDidFinishLaunching();
}

void GameSession::enterBackground() {
    m_app->applicationDidEnterBackground();
}

void GameSession::enterForeground() {
    m_app->applicationWillEnterForeground();
}

} // namespace desktop
