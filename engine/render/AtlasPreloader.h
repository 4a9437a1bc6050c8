#pragma once

#include <string>
#include <vector>

#include "engine/objects/Component.h"

// Loads atlases a scene will need later once the first frame is on screen, so that they decode
// while the player looks at it and never delay it. Where files come after the start (a page
// fetches the later art in the background, however slowly), an atlas is loaded when its files
// arrive and nothing is ever given up; elsewhere a missing atlas is missing for good: one log line
// and the preloader goes on without it. Without threads it decodes one a frame.
class AtlasPreloader : public Component {
public:
    // Whether files may arrive after the start: true in a browser build.
    static bool filesArriveLater;

    std::vector<std::string> atlases;

    // What a scene draws with, waited for before it opens: atlases (or groups) and other baked
    // files (a font).
    static void SceneNeeds(const std::string& scene, std::vector<std::string> atlases, std::vector<std::string> files = {});
    // Whether everything SCENE needs is there, the game's code included: always where files do not
    // arrive later; for a scene that named nothing, once the code is in.
    static bool Arrived(const std::string& scene);
    // The atlases SCENE named; none when it named nothing.
    static std::vector<std::string> AtlasesOf(const std::string& scene);
    // Starts decoding the atlases a scene needs that are there: the first scene's, before the
    // window opens, so that its art decodes meanwhile.
    static void LoadNeeds(const std::string& scene);
    static void ClearNeeds();

    // Every atlas is loaded and decoded (or decoding), or the ones still missing are missing for good.
    bool finished() const { return idle && waiting.empty(); }
    // Every atlas that is there is loaded and decoded (on a GPU, in its textures too); some may
    // still be on their way.
    bool settled() const { return idle; }

protected:
    void Update() override;

private:
    bool started = false;
    std::vector<std::string> waiting;
    bool idle = false;
};
