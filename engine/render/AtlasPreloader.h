#pragma once

#include <string>
#include <vector>

#include "engine/objects/Component.h"

// Loads atlases a scene will need later once the first frame is on screen, so that they decode
// while the player looks at it and never delay it. An atlas whose files have not arrived yet (a
// page fetches the later art in the background) is loaded when they do. Without threads it
// decodes one a frame.
class AtlasPreloader : public Component {
public:
    // Long enough for a slow phone connection; after it the wait ends with a log line.
    static constexpr float ARRIVAL_SECONDS = 120;

    std::vector<std::string> atlases;

    // Every atlas is loaded and decoded (or decoding), or the wait for the missing ones is over.
    bool finished() const { return done; }

protected:
    void Update() override;

private:
    bool started = false;
    std::vector<std::string> waiting;
    bool done = false;
    float waited = 0;
};
