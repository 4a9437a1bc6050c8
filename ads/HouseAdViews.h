#pragma once

#include <optional>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class GameObject;

// The house ads on screen: a canvas above every scene's with the 320 × 50 banner strip and the
// full-screen ad with its close button. Each frame it shows what the service's current ads say.
class HouseAdViews : public Component {
public:
    static constexpr int SORTING_ORDER = 1000;

    // Builds the canvas and the widgets on `host`.
    static void Build(GameObject& host);

protected:
    void Update() override;

private:
    // Where the strip was last put: it is placed again only when its ad moves or resizes.
    struct Placement {
        int width = 0, height = 0;
        bool top = false;
        bool operator==(const Placement&) const = default;
    };

    // Gives the widgets their pictures once the ads' atlas is there (in a page it may arrive after
    // the first frame); the banner waits for them.
    void Dress();

    std::optional<Placement> placed;
    Ref<GameObject> banner;
    Ref<GameObject> interstitial;
    Ref<GameObject> interstitialPicture;
    Ref<GameObject> close;
    bool dressed = false;
    int language = -1;  // the catalogue's generation the words were said in
};
