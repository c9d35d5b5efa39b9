/*
 * Sets up the local backends for storage, haptics, analytics and the social platform, choosing the
 * first two by whether the build targets the browser. The data directory is overridden before any
 * backend is built, so code that asks for it during construction gets the same folder as the paths
 * passed here.
 */
#include "engine/services/LocalServices.h"

#include "engine/services/ControllerHaptics.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/FileKeyValueStore.h"
#include "engine/services/LocalSocialPlatform.h"
#ifdef __EMSCRIPTEN__
#include "engine/services/web/BrowserHaptics.h"
#include "engine/services/web/BrowserKeyValueStore.h"
#endif

namespace engine {

void OpenLocalServices(const std::filesystem::path& dataDirectory) {
    DataDirectory::Override(dataDirectory);
    const std::filesystem::path storeFile = dataDirectory / FileKeyValueStore::fileName;
#ifdef __EMSCRIPTEN__
    // The page's tabs share one storage: the browser's store merges their writes, a file would not.
    std::unique_ptr<KeyValueStore> store = BrowserKeyValueStore::Open(storeFile);
    // Open gives null where the page has no localStorage; the file store then takes its place.
    KeyValueStore::Use(store ? std::move(store) : std::make_unique<FileKeyValueStore>(storeFile));
    Haptics::Use(std::make_unique<BrowserHaptics>());
#else
    KeyValueStore::Use(std::make_unique<FileKeyValueStore>(storeFile));
    Haptics::Use(std::make_unique<ControllerHaptics>());
#endif
    Analytics::Use(std::make_unique<FileAnalytics>(dataDirectory / FileAnalytics::fileName));
    SocialPlatform::Use(std::make_unique<LocalSocialPlatform>());
}

}  // namespace engine
