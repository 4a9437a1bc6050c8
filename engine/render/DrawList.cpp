#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

long Pixels(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? long(r.w) * long(r.h) : 0; }

SDL_Rect Box(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// `a` less `b`, in up to four rectangles.
void Subtract(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out) {
    if (!Touch(a, b)) {
        out.push_back(a);
        return;
    }
    int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
    if (b.y > a.y) out.push_back({a.x, a.y, a.w, b.y - a.y});
    if (a.y + a.h > b.y + b.h) out.push_back({a.x, b.y + b.h, a.w, a.y + a.h - (b.y + b.h)});
    if (b.x > a.x) out.push_back({a.x, top, b.x - a.x, bottom - top});
    if (a.x + a.w > b.x + b.w) out.push_back({b.x + b.w, top, a.x + a.w - (b.x + b.w), bottom - top});
}

// Each area cuts every call drawn across it into one more SDL call: two areas whose box adds only
// a few pixels (a picture moved by one) become the box.
constexpr long SPARE_PIXELS = 256;

// The disjoint areas where a frame changed and the pixels they hold.
struct Areas {
    std::vector<SDL_Rect> list;
    long pixels = 0;

    void Remove(std::size_t i) {
        pixels -= Pixels(list[i]);
        list[i] = list.back();
        list.pop_back();
    }

    // Adds what of `r` the areas do not hold yet, keeping them disjoint.
    void Add(SDL_Rect r) {
        for (std::size_t i = 0; i < list.size();) {
            const SDL_Rect& a = list[i];
            if (Inside(r, a)) return;
            SDL_Rect box = Box(a, r);
            if (Inside(a, r) || Pixels(box) <= Pixels(a) + Pixels(r) - Pixels(Intersect(a, r)) + SPARE_PIXELS) {
                bool grew = !Inside(a, r);
                r = box;
                Remove(i);
                // A box may now take in areas passed over already.
                if (grew) i = 0;
            } else {
                ++i;
            }
        }
        std::vector<SDL_Rect> pieces{r}, rest;
        for (const SDL_Rect& a : list) {
            rest.clear();
            for (const SDL_Rect& p : pieces) Subtract(p, a, rest);
            pieces.swap(rest);
            if (pieces.empty()) return;
        }
        for (const SDL_Rect& p : pieces) pixels += Pixels(p);
        list.insert(list.end(), pieces.begin(), pieces.end());
    }

    long Covered(const SDL_Rect& r) const {
        long covered = 0;
        for (const SDL_Rect& a : list) covered += Pixels(Intersect(a, r));
        return covered;
    }

    // Neighbours that share a whole side become one, so that fewer calls are cut.
    void Join() {
        auto joinable = [](const SDL_Rect& a, const SDL_Rect& b) {
            return (a.x == b.x && a.w == b.w && (a.y + a.h == b.y || b.y + b.h == a.y)) ||
                   (a.y == b.y && a.h == b.h && (a.x + a.w == b.x || b.x + b.w == a.x));
        };
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t i = 0; i < list.size(); ++i)
                for (std::size_t j = i + 1; j < list.size();) {
                    if (!joinable(list[i], list[j])) {
                        ++j;
                        continue;
                    }
                    list[i] = Box(list[i], list[j]);
                    list[j] = list.back();
                    list.pop_back();
                    j = i + 1;
                    joined = true;
                }
        }
    }
};

auto Fields(const DrawOp& o) {
    return std::tie(o.kind, o.texture, o.src.x, o.src.y, o.src.w, o.src.h, o.dst.x, o.dst.y, o.dst.w, o.dst.h, o.degrees,
                    o.centre.x, o.centre.y, o.flip, o.color.r, o.color.g, o.color.b, o.color.a, o.blend, o.clip.x,
                    o.clip.y, o.clip.w, o.clip.h);
}
}

bool DrawOp::operator==(const DrawOp& other) const { return Fields(*this) == Fields(other); }

SDL_Rect DrawOp::Bounds() const {
    // A pixel either side for SDL's rounding of fractional places.
    float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    if (kind == Kind::Turned) {
        float reach = std::hypot(std::max(centre.x, dst.w - centre.x), std::max(centre.y, dst.h - centre.y));
        x0 = dst.x + centre.x - reach, y0 = dst.y + centre.y - reach;
        x1 = dst.x + centre.x + reach, y1 = dst.y + centre.y + reach;
    }
    int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    SDL_Rect box{left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top};
    return Intersect(box, clip);
}

bool DrawOp::Cuttable() const {
    return kind == Kind::Fill || (kind == Kind::Copy && int(dst.w) == src.w && int(dst.h) == src.h);
}

void DrawOp::Run(SDL_Renderer* renderer, const SDL_Rect& within) const {
    SDL_Rect c = Intersect(clip, within);
    if (c.w <= 0 || c.h <= 0) return;
    SDL_RenderSetClipRect(renderer, &c);
    if (kind == Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (kind == Kind::Copy)
        SDL_RenderCopyF(renderer, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer, texture, &src, &dst, degrees, &centre, SDL_RendererFlip(flip));
}

std::vector<SDL_Rect> DrawList::Changes(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, const SDL_Rect& screen) {
    Areas areas;
    // Past half the screen a whole frame costs less than the pieces, and finding more is wasted.
    const long enough = Pixels(screen) / 2;
    auto add = [&areas](const DrawOp& op) {
        SDL_Rect b = op.Bounds();
        if (b.w > 0 && b.h > 0) areas.Add(b);
    };
    if (before.size() == now.size()) {
        for (std::size_t i = 0; i < now.size() && areas.pixels <= enough; ++i)
            if (!(before[i] == now[i])) add(before[i]), add(now[i]);
    } else {
        // Calls came or went: what lies between the common start and the common end changed.
        std::size_t head = 0, tail = 0;
        while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
        while (tail < before.size() - head && tail < now.size() - head &&
               before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        for (std::size_t i = head; i < before.size() - tail && areas.pixels <= enough; ++i) add(before[i]);
        for (std::size_t i = head; i < now.size() - tail && areas.pixels <= enough; ++i) add(now[i]);
    }
    if (areas.list.empty()) return {};
    // The areas grow over every whole-drawn picture they touch, until none is only partly in
    // them. Areas only grow, so a picture once wholly inside (or taken in) needs no second look.
    std::vector<SDL_Rect> whole;
    for (const DrawOp& op : now)
        if (!op.Cuttable())
            if (SDL_Rect b = op.Bounds(); b.w > 0 && b.h > 0) whole.push_back(b);
    for (bool grown = true; grown && areas.pixels <= enough;) {
        grown = false;
        for (std::size_t i = 0; i < whole.size();) {
            long covered = areas.Covered(whole[i]);
            if (covered == 0) {
                ++i;
                continue;
            }
            if (covered < Pixels(whole[i])) {
                areas.Add(whole[i]);
                grown = true;
            }
            whole[i] = whole.back();
            whole.pop_back();
        }
    }
    if (areas.pixels > enough) return {screen};
    areas.Join();
    return areas.list;
}

void DrawList::Replay(SDL_Renderer* renderer, const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& areas,
                      std::size_t first) {
    for (std::size_t i = first; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        SDL_Rect bounds = op.Bounds();
        if (op.Cuttable()) {
            for (const SDL_Rect& area : areas)
                if (Touch(bounds, area)) op.Run(renderer, area);
        } else if (std::any_of(areas.begin(), areas.end(), [&](const SDL_Rect& a) { return Touch(bounds, a); })) {
            // The areas hold all of it: drawn once, as a whole frame draws it.
            op.Run(renderer, op.clip);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool DrawList::CoversScreen(const std::vector<DrawOp>& ops, int width, int height) {
    if (ops.empty()) return false;
    const DrawOp& first = ops.front();
    SDL_Rect screen{0, 0, width, height};
    SDL_Rect drawn{int(std::ceil(first.dst.x)), int(std::ceil(first.dst.y)), int(std::floor(first.dst.w)),
                   int(std::floor(first.dst.h))};
    bool opaque = first.blend == SDL_BLENDMODE_NONE && first.color.a == 255 && first.kind != DrawOp::Kind::Turned;
    return opaque && Inside(screen, first.clip) && Inside(screen, drawn);
}

void Underlay::Drop() {
    // A renderer destroys its textures with it: one kept for another renderer is only forgotten.
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    held = 0;
    steady = 0;
    steadyFrames = 0;
}

void Underlay::Follow(SDL_Renderer* target, const std::vector<DrawOp>& calls, std::size_t same, std::uint32_t format,
                      int w, int h, long textures) {
    if (target != renderer) {
        texture = nullptr;
        renderer = target;
        Drop();
    }
    if (texture && held <= same && w == width && h == height && textures == generation) return;
    if (texture) Drop();
    if (steadyFrames == 0 || same < steady) {
        steady = same;
        steadyFrames = 1;
        return;
    }
    // Below two calls there is nothing to spare: the first is a plain copy already.
    if (++steadyFrames < STEADY_FRAMES || steady < 2 || format == 0) return;
    texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return;
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        Drop();
        return;
    }
    for (std::size_t i = 0; i < steady; ++i) calls[i].Run(renderer, calls[i].clip);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, was);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    held = steady;
    width = w, height = h, generation = textures;
}

void Underlay::CopyInto(const std::vector<SDL_Rect>& areas) const {
    if (!texture) return;
    for (const SDL_Rect& area : areas) {
        SDL_RenderSetClipRect(renderer, &area);
        SDL_RenderCopy(renderer, texture, &area, &area);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}
