#pragma once

class GameObject;

// The ad component's object as the start-up scene holds it, with the build's package name.
GameObject* AddThirdPartyLibs();
