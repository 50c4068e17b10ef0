#pragma once
// Builds the loading screen in the game's flat style, for the scene assembly and the tests: a
// full-screen backdrop that takes every touch (an evening sky, hills and a railway), the title,
// the progress bar filling from the left, the "加载" label under it and the two runners standing
// at the bar's left end. The screen is added as the last child of `canvas`, stretched over it,
// switched off until a load shows it; build it after the screens it covers. Its timings keep the
// component's defaults; the scene assembly sets fadingTime, firstLoadingTime and lastLoadingTime.
//
//   LoadingUi& loading = BuildLoadingUi(scene, canvasObject.transform());
//   uiManager.loadingUi = &loading;

#include "ui/LoadingUi.h"

#include "platform/Scene.h"
#include "platform/Transform.h"

namespace rg {

LoadingUi& BuildLoadingUi(platform::Scene& scene, platform::Transform& canvas);

}  // namespace rg
