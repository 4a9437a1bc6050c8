#pragma once

// The home menu "HomeScene": the title, play, rate, the tutorial and the sound switch.
void RegisterHomeScene();
