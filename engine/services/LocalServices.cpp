/*
 * Builds the file, log and controller backends and makes them the current services.
 */
#include "engine/services/LocalServices.h"

#include "engine/services/ControllerHaptics.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/FileKeyValueStore.h"
#include "engine/services/LocalSocialPlatform.h"

namespace engine {

void OpenLocalServices(const std::filesystem::path& dataDirectory) {
    // Set before the backends, so that anything asking DataDirectory::Get() from here on gets the
    // same folder.
    DataDirectory::Override(dataDirectory);
    // Constructing the store reads its file, so faults in it are reported during this call.
    KeyValueStore::Use(std::make_unique<FileKeyValueStore>(dataDirectory / FileKeyValueStore::fileName));
    Analytics::Use(std::make_unique<FileAnalytics>(dataDirectory / FileAnalytics::fileName));
    SocialPlatform::Use(std::make_unique<LocalSocialPlatform>());
    Haptics::Use(std::make_unique<ControllerHaptics>());
}

}  // namespace engine
