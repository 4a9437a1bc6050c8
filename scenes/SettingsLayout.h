#pragma once

class SettingsPopup;

// The settings screen on a canvas of its own over everything else, closed until opened: the
// music and effects volumes, then a switch for each of tap to link, reduced motion, the relaxed
// clock and vibration.
SettingsPopup* BuildSettingsPopup();
