#include "engine/render/AtlasPreloader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

void AtlasPreloader::Update() {
    if (done || Renderer::framesPresented() == 0) return;
    if (!started) {
        started = true;
        waiting = atlases;
    }
    if (!waiting.empty()) {
        std::erase_if(waiting, [](const std::string& atlas) {
            if (!SpriteAtlas::Present(atlas)) return false;
            SpriteAtlas::Load(atlas);
            return true;
        });
        if (waiting.empty()) return;
        waited += Time::unscaledDeltaTime();
        if (waited < ARRIVAL_SECONDS) return;
        std::string list;
        for (const std::string& atlas : waiting) list += (list.empty() ? "" : ", ") + atlas;
        Log::Error("These atlases never arrived; going on without them: " + list);
        waiting.clear();
    }
    // Where pictures wait for their first draw to decode (no threads), one decodes each frame.
    done = !SpriteAtlas::DecodeOne();
}
