#pragma once

#include <string>

class GameObject;

// The engine's console commands: frames, scene, load, tree, find, buttons, press, pointer, touch,
// key, seed, timescale, log, screenshot, sounds, quit.
void RegisterEngineCommands();

// PATH as the console reads it: names separated by '/', from a root of the active scene or of the
// kept objects, the first child of each name at each step.
GameObject* FindObjectByPath(const std::string& path);

// Runs frames of exactly 1/60 s, as the console does.
void RunConsoleFrames(int count);
