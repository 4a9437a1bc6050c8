#include "engine/render/Renderer.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <ctime>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/core/Redraw.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace {
struct Item {
    float z;
    int order;
    int sequence;
    SpriteRenderer* sprite = nullptr;
    TextMesh* text = nullptr;
    Canvas* canvas = nullptr;
};

// Below an active object, a child is active in the hierarchy when it is active itself. With
// `canvases`, the same walk finds what Canvas::Roots() finds, each placed before its tree is read.
void Collect(GameObject& object, std::vector<Item>& items, std::vector<Canvas*>* canvases) {
    if (canvases)
        if (auto* c = object.GetComponent<Canvas>(); c && c->enabled()) {
            c->Place();
            canvases->push_back(c);
            canvases = nullptr;
        }
    for (const auto& c : object.allComponents()) {
        if (!c->enabled()) continue;
        Component* raw = c.get();
        if (auto* s = GameObject::As<SpriteRenderer>(raw); s && s->sprite())
            items.push_back({object.transform().position().z, s->sortingOrder(), int(items.size()), s, nullptr, nullptr});
        else if (auto* t = GameObject::As<TextMesh>(raw); t && !t->text().empty())
            items.push_back({object.transform().position().z, t->sortingOrder(), int(items.size()), nullptr, t, nullptr});
    }
    for (const auto& child : object.children())
        if (child->activeSelf()) Collect(*child, items, canvases);
}

void DrawSprite(DrawContext& context, SpriteRenderer& r) {
    const Sprite& s = *r.sprite();
    Transform& t = r.transform();
    Vector3 scale = t.lossyScale();
    Vector2 size = s.size();
    auto place = context.view().Place(t.position(), {size.x * scale.x, size.y * scale.y}, s.pivot, t.eulerAngles().z);
    context.DrawSprite(s, place.box, place.degrees, place.centre, place.flipX, place.flipY, r.color());
}

void DrawTextMesh(DrawContext& context, TextMesh& m) {
    Transform& t = m.transform();
    float pixels = m.characterSize() * std::fabs(t.lossyScale().y) / context.view().unitsPerPixel;
    Vector2 at = context.view().WorldToScreen(t.position());
    context.DrawText(m.text(), pixels, {at.x, at.y, 0, 0}, m.anchor(), m.color(), false);
}

SDL_Surface* offscreenSurface = nullptr;
SDL_Renderer* offscreenRenderer = nullptr;

SDL_Renderer* Offscreen(int width, int height) {
    if (offscreenSurface && (offscreenSurface->w != width || offscreenSurface->h != height)) Renderer::Shutdown();
    if (!offscreenSurface) {
        offscreenSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!offscreenSurface) {
            Log::Error(std::string("Cannot make a picture to draw into: ") + SDL_GetError());
            return nullptr;
        }
        offscreenRenderer = SDL_CreateSoftwareRenderer(offscreenSurface);
        if (!offscreenRenderer) {
            Log::Error(std::string("Cannot draw off screen: ") + SDL_GetError());
            SDL_FreeSurface(offscreenSurface);
            offscreenSurface = nullptr;
            return nullptr;
        }
    }
    return offscreenRenderer;
}

// With CHAINLINGS_PRESENT_LOG naming a file, each present appends a line "wall cpu": the
// monotonic clock and the process's CPU time, both in microseconds. bench/render_window.py reads
// it for presents a second, the gaps between them and the CPU each one took.
void LogPresent() {
    static std::FILE* file = [] {
        const char* path = std::getenv("CHAINLINGS_PRESENT_LOG");
        return path && *path ? std::fopen(path, "w") : nullptr;
    }();
    if (!file) return;
    timespec wall{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(file, "%lld %lld\n", static_cast<long long>(wall.tv_sec) * 1000000 + wall.tv_nsec / 1000,
                 static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000);
    std::fflush(file);
}

bool installed = false;
Renderer::Shown windowShown;
bool preparing = false;
bool presentedOnce = false;
bool drawingHeld = false;
long presents = 0;
}

namespace {
// Canvases drawn from their last calls are drawn afresh this often all the same, so that the
// textures they draw from are asked for and kept.
constexpr int CANVAS_REFRESH_FRAMES = 120;

bool SameView(const RenderView& a, const RenderView& b) {
    static_assert(std::is_trivially_copyable_v<RenderView>);
    return std::memcmp(&a, &b, sizeof(RenderView)) == 0;
}

// A frame drawn (or recorded); with `shown`, the frame that renderer shows, each canvas's calls
// are taken from it while nothing a canvas shows has changed, and `shown` learns where they lie.
void DrawItems(SDL_Renderer* target, int width, int height, std::vector<DrawOp>* record, Renderer::Shown* shown) {
    std::vector<Item> items;
    std::vector<Canvas*> canvases;
    for (Scene* scene : {World::activeScene(), &World::keptObjects()})
        if (scene)
            for (const auto& root : scene->roots())
                if (root->activeInHierarchy()) Collect(*root, items, &canvases);
    RenderView view = RenderView::Of(Camera::main(), width, height);
    SDL_RenderSetClipRect(target, nullptr);
    const long changes = Redraw::canvasChanges();
    const bool again = shown && record && changes == shown->canvasChanges && SameView(view, shown->view) &&
                       width == shown->width && height == shown->height &&
                       TextureCache::generation() == shown->generation && shown->canvasFrames < CANVAS_REFRESH_FRAMES;
    for (Canvas* c : canvases)
        items.push_back({c->transform().position().z, c->sortingOrder, int(items.size()), nullptr, nullptr, c});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });

    DrawContext context(target, view, record);
    Color bg = view.background;
    context.FillUnder(view.area, {bg.r, bg.g, bg.b, 1});
    std::vector<Renderer::Shown::CanvasCalls> drawn;
    bool afresh = true;
    for (const Item& item : items) {
        if (item.sprite) {
            DrawSprite(context, *item.sprite);
        } else if (item.text) {
            DrawTextMesh(context, *item.text);
        } else if (item.canvas && !shown) {
            item.canvas->Draw(context);
        } else if (item.canvas) {
            const bool before = context.underPending();
            const std::size_t begin = record ? record->size() : 0;
            const Renderer::Shown::CanvasCalls* last = nullptr;
            if (again)
                for (const auto& c : shown->canvases)
                    if (c.canvas == item.canvas && c.underBefore == before) last = &c;
            if (last) {
                auto from = shown->calls.begin();
                context.RecordAgain(from + std::ptrdiff_t(last->begin), from + std::ptrdiff_t(last->end), last->underAfter);
                afresh = false;
            } else {
                item.canvas->Draw(context);
            }
            drawn.push_back({item.canvas, begin, record ? record->size() : 0, before, context.underPending()});
        }
    }
    context.FlushUnder();
    SDL_RenderSetClipRect(target, nullptr);
    if (!shown) return;
    shown->canvases = std::move(drawn);
    shown->canvasChanges = changes;
    shown->canvasFrames = afresh ? 0 : shown->canvasFrames + 1;
    shown->view = view;
}
}

void Renderer::DrawFrame(SDL_Renderer* target, int width, int height, std::vector<DrawOp>* record) {
    DrawItems(target, width, height, record, nullptr);
}

std::vector<SDL_Rect> Renderer::DrawChanges(SDL_Renderer* target, int width, int height, Shown& shown, bool whole) {
    std::vector<DrawOp> calls;
    DrawItems(target, width, height, &calls, &shown);
    // Pixels that no opaque first picture paints keep what was there: only a whole frame redraws them.
    whole = whole || width != shown.width || height != shown.height || TextureCache::generation() != shown.generation ||
            !DrawList::CoversScreen(calls, width, height);
    const SDL_Rect screen{0, 0, width, height};
    std::vector<SDL_Rect> areas = whole ? std::vector<SDL_Rect>{screen} : DrawList::Changes(shown.calls, calls, screen);
    if (whole) {
        shown.under.Drop();
    } else {
        std::size_t same = 0;
        while (same < calls.size() && same < shown.calls.size() && calls[same] == shown.calls[same]) ++same;
        shown.under.Follow(target, calls, same, shown.format, width, height, TextureCache::generation());
    }
    if (!areas.empty()) shown.under.CopyInto(areas);
    DrawList::Replay(target, calls, areas, shown.under.count());
    shown.calls = std::move(calls);
    shown.width = width, shown.height = height, shown.generation = TextureCache::generation();
    return areas;
}

RgbaImage Renderer::Capture() {
    int w = Screen::width(), h = Screen::height();
    SDL_Renderer* r = Offscreen(w, h);
    if (!r) return {};
    DrawFrame(r, w, h);
    SDL_RenderFlush(r);
    RgbaImage image{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<const std::uint8_t*>(offscreenSurface->pixels) + std::size_t(y) * std::size_t(offscreenSurface->pitch);
        std::copy(row, row + std::size_t(w) * 4, image.pixels.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(w) * 4));
    }
    // The surface keeps what drawing left in alpha; a screenshot is opaque, as the window is.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Renderer::Screenshot(const std::string& file) {
    RgbaImage image = Capture();
    return image.width > 0 && PngFile::Write(file, image);
}

void Renderer::DrawPhase() {
    EventSystem::Process();
    // Textures are made as their atlases finish decoding, while a scene loads, never at a first
    // draw in the middle of play; headless, for the pictures being taken.
    // The decoded pictures freed by a burst of them go back to the system once it is over.
    if (SDL_Renderer* r = Window::isOpen() ? Window::renderer() : offscreenRenderer) {
        // Pictures that decode a frame at a time (a page's come a piece a frame) do so whichever
        // scene is open, before the textures are made of them.
        if (!drawingHeld) SpriteAtlas::DecodeOne();
        bool was = preparing;
        preparing = TextureCache::PrepareOne(r);
        if (was && !preparing) Memory::GiveBack();
    }
    if (drawingHeld || !Redraw::Take()) return;
    ++presents;
    if (!Window::isOpen()) return;
    SDL_Renderer* r = Window::renderer();
    int width = Screen::width(), height = Screen::height();
    bool whole = Redraw::TakeWhole();
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software) {
        // The window's pixels stay between frames: only what changed is drawn and shown again.
        if (SDL_Surface* pixels = SDL_GetWindowSurface(Window::handle())) windowShown.format = pixels->format->format;
        auto areas = DrawChanges(r, width, height, windowShown, whole);
        if (areas.empty()) return;
        SDL_RenderFlush(r);
        if (areas.size() == 1 && areas[0].w == width && areas[0].h == height)
            SDL_RenderPresent(r);
        else
            SDL_UpdateWindowSurfaceRects(Window::handle(), areas.data(), int(areas.size()));
    } else {
        // A GPU's back buffer is undefined after a present: a frame that changed is drawn whole.
        std::vector<DrawOp> calls;
        DrawFrame(r, width, height, &calls);
        if (!whole && width == windowShown.width && height == windowShown.height &&
            TextureCache::generation() == windowShown.generation && calls == windowShown.calls)
            return;
        DrawList::Replay(r, calls, {SDL_Rect{0, 0, width, height}});
        windowShown.calls = std::move(calls);
        windowShown.width = width, windowShown.height = height, windowShown.generation = TextureCache::generation();
        SDL_RenderPresent(r);
    }
    TextureCache::FrameDrawn(r);
    LogPresent();
    if (!presentedOnce) {
        presentedOnce = true;
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        Log::Info("First frame presented at " +
                  std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) + " us (monotonic)");
#ifdef __EMSCRIPTEN__
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
#endif
    }
}

long Renderer::framesPresented() { return presents; }

void Renderer::HoldDrawing(bool held) { drawingHeld = held; }

bool Renderer::isDrawingHeld() { return drawingHeld; }

void Renderer::InstallDrawPhase() {
    if (installed) return;
    installed = true;
    Engine::SetDrawPhase(DrawPhase);
}

void Renderer::Shutdown() {
    if (offscreenRenderer) {
        TextureCache::Forget(offscreenRenderer);
        SDL_DestroyRenderer(offscreenRenderer);
    }
    if (offscreenSurface) SDL_FreeSurface(offscreenSurface);
    offscreenRenderer = nullptr;
    offscreenSurface = nullptr;
}
