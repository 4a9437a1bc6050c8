#pragma once

// "Showcase": every sprite of the board, fx and ui atlases in one grid, each with its name, so one
// screenshot shows the whole art set.
inline constexpr const char* SHOWCASE_SCENE = "Showcase";
// The same grid with nothing playing: a screen that never changes.
inline constexpr const char* SHOWCASE_STILL_SCENE = "ShowcaseStill";

void RegisterShowcaseScene();
