#include "engine/render/AtlasPreloader.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

void AtlasPreloader::Update() {
    if (!loaded) {
        if (Renderer::framesPresented() == 0) return;
        loaded = true;
        for (const std::string& atlas : atlases) SpriteAtlas::Load(atlas);
        return;
    }
    // Where pictures wait for their first draw to decode (no threads), one decodes each frame.
    if (!finished) finished = !SpriteAtlas::DecodeOne();
}
