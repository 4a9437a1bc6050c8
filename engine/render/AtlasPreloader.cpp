#include "engine/render/AtlasPreloader.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureCache.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

bool AtlasPreloader::filesArriveLater = true;
#else
bool AtlasPreloader::filesArriveLater = false;
#endif

namespace {
// The page may hold back the part of the game's code the start-up scene does not run until after
// the first frame: no other scene opens before it is in.
bool CodeArrived() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return !Module.codeArrived || Module.codeArrived() ? 1 : 0; }) != 0;
#else
    return true;
#endif
}

struct Needs {
    std::vector<std::string> atlases;
    std::vector<std::string> files;
};
std::map<std::string, Needs> needs;
// Files once seen stay: a scene waiting asks each frame, and each look is a file-system walk in a page.
std::set<std::string> filesArrived;

bool FileArrived(const std::string& file) {
    if (filesArrived.count(file)) return true;
    if (!std::filesystem::exists(Resources::BakedPath(file))) return false;
    filesArrived.insert(file);
    return true;
}
}

void AtlasPreloader::SceneNeeds(const std::string& scene, std::vector<std::string> atlases, std::vector<std::string> files) {
    needs[scene] = {std::move(atlases), std::move(files)};
}

bool AtlasPreloader::Arrived(const std::string& scene) {
    if (!filesArriveLater) return true;
    if (!CodeArrived()) return false;
    auto it = needs.find(scene);
    if (it == needs.end()) return true;
    for (const std::string& atlas : it->second.atlases)
        if (!SpriteAtlas::Present(atlas)) return false;
    for (const std::string& file : it->second.files)
        if (!FileArrived(file)) return false;
    return true;
}

std::vector<std::string> AtlasPreloader::AtlasesOf(const std::string& scene) {
    auto it = needs.find(scene);
    return it == needs.end() ? std::vector<std::string>{} : it->second.atlases;
}

void AtlasPreloader::LoadNeeds(const std::string& scene) {
    auto it = needs.find(scene);
    if (it == needs.end()) return;
    for (const std::string& atlas : it->second.atlases)
        if (SpriteAtlas::Present(atlas)) SpriteAtlas::Load(atlas);
}

void AtlasPreloader::ClearNeeds() {
    needs.clear();
    filesArrived.clear();
}

void AtlasPreloader::Update() {
    if (finished() || Renderer::framesPresented() == 0) return;
    if (!started) {
        started = true;
        waiting = atlases;
    }
    bool loaded = std::erase_if(waiting, [](const std::string& atlas) {
        if (!SpriteAtlas::Present(atlas)) return false;
        SpriteAtlas::Load(atlas);
        return true;
    });
    // An atlas that arrives in a step a slow frame runs to catch up is loaded there, so that no
    // one asking in that step takes the preloader for settled before it has decoded.
    if (loaded) idle = false;
    // Decoding goes on once a frame, in its drawn step.
    if (Renderer::isDrawingHeld()) return;
    if (!waiting.empty() && !filesArriveLater) {
        std::string list;
        for (const std::string& atlas : waiting) list += (list.empty() ? "" : ", ") + atlas;
        Log::Error("These atlases are missing; going on without them: " + list);
        waiting.clear();
    }
    // Where pictures decode a frame at a time (no threads, or a page's a piece a frame), the frame's
    // drawing decodes them; on a GPU the decoded ones then go into textures over a few frames.
    idle = !SpriteAtlas::StillDecoding() && !loaded && !TextureCache::uploading();
}
