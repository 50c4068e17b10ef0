#pragma once
// Everything the app makes for the ads in one piece: the house-ad network with its mediation
// and app-open clients and the attribution file, declared so that they are destroyed in the
// right order (clients before the network). Made once the scene's render, input and pause
// systems exist; the app then steps the scene through `network`.
//
//   auto ads = std::make_unique<HouseAdServices>(scene, settings, paths.dataDir);
//   loop.SetStepper([&](double dt) { ads->network.RunFrame(dt); });

#include "platform/services/AdNetworkSettings.h"
#include "platform/services/AttributionFile.h"
#include "platform/services/HouseAdMediation.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/HouseAppOpenAds.h"

#include <string>

namespace rg::platform {

struct HouseAdServices {
    HouseAdServices(Scene& scene, const AdNetworkSettings& settings, const std::string& dataDir)
        : network(scene, settings), mediation(network), appOpen(network), attribution(dataDir) {}

    HouseAdNetwork network;
    HouseAdMediation mediation;
    HouseAppOpenAds appOpen;
    AttributionFile attribution;
};

}  // namespace rg::platform
