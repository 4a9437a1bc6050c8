#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

// A clip as data: keyframed tracks, sprite frames and named events over `length` seconds. A track
// names its target by a path of child names from the animated object ("" is the object itself).
struct AnimationClip {
    enum class Wrap { Once, Loop, ClampForever };

    // Position, Scale and Rotation are local transform values (rotation in Euler degrees). Color and
    // Alpha drive the colour called `field` ("color" when empty): a colour a component exposes under
    // that name (see Animatable), else the object's SpriteRenderer, TextMesh or UI widget (Image,
    // Text). Float drives the float a component exposes as `field` ("volume").
    enum class Property { Position, Scale, Rotation, Color, Alpha, Float };

    struct Key {
        float time = 0;
        std::array<float, 4> value{};  // x y z for vectors, r g b a for colours, [0] for one float
    };

    struct Track {
        std::string path;
        Property property = Property::Position;
        std::string field;
        std::vector<Key> keys;  // by increasing time

        Track& Add(float time, Vector3 v) { return AddKey({time, {v.x, v.y, v.z, 0}}); }
        Track& Add(float time, Color c) { return AddKey({time, {c.r, c.g, c.b, c.a}}); }
        Track& Add(float time, float v) { return AddKey({time, {v, 0, 0, 0}}); }
        // Keeps keys ordered by time; a key at the time of another goes after it.
        Track& AddKey(Key key);
        // Linear between neighbouring keys, held before the first and after the last.
        std::array<float, 4> Sample(float time) const;
    };

    // Switches a SpriteRenderer's sprite: each key shows its sprite until the next key.
    struct SpriteKey {
        float time = 0;
        std::string sprite;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteKey> keys;  // by increasing time

        // The index of the key showing at `time`; -1 when there are no keys.
        int KeyAt(float time) const;
    };

    struct Event {
        float time = 0;
        std::string operation;  // called on the playing object (see Animation::OnEvent, Animatable)
    };

    std::string name;
    float length = 0;
    Wrap wrap = Wrap::Once;
    std::vector<Event> events;  // by increasing time
    std::vector<Track> tracks;
    std::vector<SpriteTrack> spriteTracks;

    Track& AddTrack(Property property, std::string path = "", std::string field = "");
    SpriteTrack& AddSpriteTrack(std::string path = "");
    // `frames` sprites shown one after another, `frameTime` seconds each, from `start`.
    SpriteTrack& AddSpriteFrames(const std::string& prefix, int frames, float frameTime, float start = 0, std::string path = "");
    // Keeps events ordered by time.
    void AddEvent(float time, std::string operation);
};
