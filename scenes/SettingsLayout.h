#pragma once

class SettingsPopup;

// Where the settings screen is opened: over a level (the pause popup) or from the home menu, where
// it also chooses the language and exports and imports the progress.
enum class SettingsFor { Play, HomeMenu };

// The settings screen on a canvas of its own over everything else, closed until opened: the
// music and effects volumes, then a switch for each of tap to link, reduced motion, the relaxed
// clock and vibration.
SettingsPopup* BuildSettingsPopup(SettingsFor place = SettingsFor::Play);
