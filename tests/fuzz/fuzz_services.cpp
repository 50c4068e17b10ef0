// The remote settings' defaults, the remote configuration server's file and the ad network's
// settings, as --remote-config and --ad-network name them.
#include "FuzzSupport.h"

#include "services/RemoteConfig.h"
#include "platform/services/AdNetworkSettings.h"
#include "platform/services/LocalRemoteConfigServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = rg::fuzz::AsText(data, size);
    rg::DataProblems problems;
    (void)rg::RemoteConfig::ParseDefaults(text, "remote_config.json", problems);
    rg::platform::DataErrors errors;
    (void)rg::platform::AdNetworkSettings::Parse(text, "ad_network.json", errors);
    (void)rg::platform::LocalRemoteConfigServer::CheckFile(rg::fuzz::WriteScratch(text));
    return 0;
}
