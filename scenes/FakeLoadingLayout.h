#pragma once

// The loading screen "FakeLoading" that every load through it shows for at least a second.
void RegisterFakeLoadingScene();
