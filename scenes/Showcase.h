#pragma once

// "Showcase": every sprite of the board, fx and ui atlases in one grid, each with its name, so one
// screenshot shows the whole art set.
inline constexpr const char* SHOWCASE_SCENE = "Showcase";
// The same with every picture turning: a screen that changes every frame.
inline constexpr const char* SHOWCASE_SPIN_SCENE = "ShowcaseSpin";

void RegisterShowcaseScene();
