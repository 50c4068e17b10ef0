/*
 * Starts the ad mediation SDK and turns each banner event into a trace line. Awake registers this
 * component as the listener and initializes the SDK; Start then asks for the bottom banner, so the
 * load relies on Awake having run first. The banner callbacks change no state and request nothing.
 */
#include "services/MyAppStart.h"

#include "platform/Log.h"

#include <fmt/format.h>

namespace rg {

using platform::Log;

void MyAppStart::Awake() {
    if (!mediation) {
        Log::Warning("MyAppStart: no ad mediation SDK");
        return;
    }
    // The listener goes in before Init, so an event raised during initialization already has a
    // receiver.
    mediation->SetListener(this);
    mediation->Init(appKey);
}

void MyAppStart::Start() {
    if (!mediation) return;
    Log::Info("Load Banner");
    mediation->LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom);
}

void MyAppStart::OnApplicationPause(bool paused) {
    Log::Trace(fmt::format("MyAppStart OnApplicationPause {}", paused));
    if (mediation) mediation->SetPaused(paused);
}

void MyAppStart::OnBannerLoaded(const platform::AdInfo& ad) { Log::Trace("BannerOnAdLoadedEvent " + ad.Description()); }

void MyAppStart::OnBannerLoadFailed(const platform::AdError& error) {
    Log::Trace("BannerOnAdLoadFailedEvent " + error.Description());
}

void MyAppStart::OnBannerClicked(const platform::AdInfo& ad) { Log::Trace("BannerOnAdClickedEvent " + ad.Description()); }

void MyAppStart::OnBannerScreenPresented(const platform::AdInfo& ad) {
    Log::Trace("BannerOnAdScreenPresentedEvent " + ad.Description());
}

void MyAppStart::OnBannerScreenDismissed(const platform::AdInfo& ad) {
    Log::Trace("BannerOnAdScreenDismissedEvent " + ad.Description());
}

void MyAppStart::OnBannerLeftApplication(const platform::AdInfo& ad) {
    Log::Trace("BannerOnAdLeftApplicationEvent " + ad.Description());
}

}  // namespace rg
