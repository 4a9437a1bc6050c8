#pragma once

class GameObject;

// The audio manager's object as the start-up scene holds it: every clip of the sound bank and
// the music fade.
GameObject* AddAudioManager();
