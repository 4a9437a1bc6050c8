/*
 * Answers console lines by driving the running game: a handler checks the arguments it needs, then
 * reads the object tree, queues input or steps frames, and returns one JSON value. The path that
 * buttons reports for an object can be given to find and press, which resolve it through
 * FindObjectByPath. Screen positions, button data and extra fields come from Inspector. The
 * pointer, touch and key commands only queue an event and run no frame, so a script follows them
 * with frames; press runs its own.
 */
#include "engine/automation/EngineCommands.h"

#include <charconv>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/automation/Console.h"
#include "engine/automation/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WidgetInspection.h"

namespace {
using Json = Console::Json;

// Prepends each parent's name on the way up, so OK under Panel under Menu becomes Menu/Panel/OK.
// Siblings of the same name share one path, and looking it up gives the first of them.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

Json TreeNode(GameObject& object) {
    Json node = {{"name", object.name()}, {"active", object.activeSelf()}};
    // Describers write into a scratch object and only their text is carried over, which keeps a
    // whole tree short; find gives all their fields.
    Json described = Json::object();
    Inspector::Describe(object, described);
    if (described.contains("text")) node["text"] = described["text"];
    Inspector::ButtonInfo button = Inspector::Button(object);
    if (button.isButton) node["action"] = button.action;
    Json children = Json::array();
    // Inactive children are listed too, told apart by their own active flag, whereas
    // CollectButtons leaves them out.
    for (const auto& child : object.children()) children.push_back(TreeNode(*child));
    node["children"] = std::move(children);
    return node;
}

// The order decides which object wins when both scenes have a root of the same name: the active
// scene comes first. With no active scene the kept objects are still searched.
std::vector<Scene*> SearchedScenes() {
    std::vector<Scene*> scenes;
    if (World::activeScene()) scenes.push_back(World::activeScene());
    scenes.push_back(&World::keptObjects());
    return scenes;
}

// args[0] is the verb that the caller has already turned into kind, so three arguments are
// expected: down 120 80 queues a press at x 120, y 80.
Json PointerEvent(const Console::Args& args, Input::Event::Kind kind) {
    float x = 0, y = 0;
    if (args.size() != 3 || !Console::ParseFloat(args[1], x) || !Console::ParseFloat(args[2], y))
        return Console::Error("usage: pointer down|move|up X Y");
    Input::Queue({kind, {x, y}});
    return Console::Ok();
}

void CollectButtons(GameObject& object, Json& out) {
    // An inactive object hides everything below it, so the walk stops here. A button that is shown
    // but cannot be used is still listed, with interactable false.
    if (!object.activeInHierarchy()) return;
    Inspector::ButtonInfo button = Inspector::Button(object);
    if (button.isButton) {
        Vector2 c = Inspector::Locate(object).centre();
        out.push_back({{"path", PathOf(object)},
                       {"action", button.action},
                       {"interactable", button.interactable},
                       {"screen", Json::array({Console::Number(c.x), Console::Number(c.y)})}});
    }
    for (const auto& child : object.children()) CollectButtons(*child, out);
}
}

GameObject* FindObjectByPath(const std::string& path) {
    // Menu/Panel/OK splits into the root Menu and the rest Panel/OK. Without a slash the position
    // is npos, so substr takes the whole text as the root's name and rest stays empty.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    // The first scene with a root of that name settles the answer: when the rest of the path is
    // not found under it, the result is null and the next scene is not tried.
    for (Scene* scene : SearchedScenes())
        if (GameObject* root = scene->FindRoot(first)) return rest.empty() ? root : root->FindPath(rest);
    return nullptr;
}

void RunConsoleFrames(int count) {
    // The quit request is tested before each step, so a count of 10 may run fewer frames. A count
    // of zero or less runs none.
    for (int i = 0; i < count && !Application::quitRequested(); ++i) Engine::Step(Engine::STEP_SECONDS);
}

void RegisterEngineCommands() {
    RegisterWidgetInspection();
    Console::Register("frames", [](const Console::Args& args) {
        int n = 0;
        // Zero is accepted, which reads the frame counter without moving the game.
        if (args.size() != 1 || !Console::ParseInt(args[0], n) || n < 0) return Console::Error("usage: frames N");
        RunConsoleFrames(n);
        if (Application::quitRequested()) Console::RequestEnd();
        return Json{{"ok", true}, {"frame", Time::frameCount()}};
    });
    Console::Register("scene", [](const Console::Args&) {
        Scene* s = World::activeScene();
        return Json{{"scene", s ? s->name() : ""}, {"frame", Time::frameCount()}};
    });
    Console::Register("load", [](const Console::Args& args) {
        if (args.size() != 1) return Console::Error("usage: load NAME");
        if (!SceneManager::HasScene(args[0])) return Console::Error("no scene named " + args[0]);
        SceneManager::LoadScene(args[0]);
        return Console::Ok();
    });
    Console::Register("tree", [](const Console::Args& args) {
        // With a path the answer is a single node; without one it is an array of all the roots,
        // each with its subtree.
        if (!args.empty()) {
            GameObject* object = FindObjectByPath(args[0]);
            if (!object) return Console::Error("no object at " + args[0]);
            return TreeNode(*object);
        }
        Json roots = Json::array();
        for (Scene* scene : SearchedScenes())
            for (const auto& root : scene->roots()) roots.push_back(TreeNode(*root));
        return roots;
    });
    Console::Register("find", [](const Console::Args& args) {
        if (args.size() != 1) return Console::Error("usage: find PATH");
        GameObject* object = FindObjectByPath(args[0]);
        if (!object) return Console::Error("no object at " + args[0]);
        Vector3 p = object->transform().position();
        Vector2 c = Inspector::Locate(*object).centre();
        Json answer = {{"path", args[0]},
                       {"active", object->activeSelf()},
                       {"visible", object->activeInHierarchy()},
                       {"position", Console::Position(p.x, p.y, p.z)},
                       {"screen", Json::array({Console::Number(c.x), Console::Number(c.y)})}};
        Json described = Json::object();
        Inspector::Describe(*object, described);
        // Merged after the fixed fields, so a describer that uses one of their keys, such as
        // position, replaces the value set above.
        for (auto& [key, value] : described.items()) answer[key] = value;
        Inspector::ButtonInfo button = Inspector::Button(*object);
        if (button.isButton) answer["interactable"] = button.interactable;
        return answer;
    });
    Console::Register("buttons", [](const Console::Args&) {
        // Tells a build in which no button reader is set from a scene that merely has no buttons,
        // which answers with an empty list.
        if (!Inspector::hasButtons()) return Console::Error("no widgets in this build");
        Json list = Json::array();
        for (Scene* scene : SearchedScenes())
            for (const auto& root : scene->roots()) CollectButtons(*root, list);
        return Json{{"buttons", list}};
    });
    Console::Register("press", [](const Console::Args& args) {
        if (args.size() != 1) return Console::Error("usage: press PATH");
        GameObject* object = FindObjectByPath(args[0]);
        if (!object) return Console::Error("no object at " + args[0]);
        // The centre is taken once, before any frame runs, and all three events share it. The
        // press goes through the input queue instead of calling the button's action, so ok means
        // that the events were queued, not that a button reacted.
        Vector2 c = Inspector::Locate(*object).centre();
        Input::Queue({Input::Event::Kind::PointerMove, c});
        Input::Queue({Input::Event::Kind::PointerDown, c});
        Input::Queue({Input::Event::Kind::PointerUp, c});
        RunConsoleFrames(2);
        return Console::Ok();
    });
    Console::Register("pointer", [](const Console::Args& args) {
        if (args.empty()) return Console::Error("usage: pointer down|move|up X Y");
        if (args[0] == "down") return PointerEvent(args, Input::Event::Kind::PointerDown);
        if (args[0] == "move") return PointerEvent(args, Input::Event::Kind::PointerMove);
        if (args[0] == "up") return PointerEvent(args, Input::Event::Kind::PointerUp);
        return Console::Error("usage: pointer down|move|up X Y");
    });
    Console::Register("touch", [](const Console::Args& args) {
        static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                                     {"moved", TouchPhase::Moved},
                                                                     {"stationary", TouchPhase::Stationary},
                                                                     {"ended", TouchPhase::Ended},
                                                                     {"canceled", TouchPhase::Canceled}};
        float x = 0, y = 0;
        // The count and coordinates are checked before the phase: touch foo 1 answers with the
        // usage, touch foo 1 2 with the unknown phase.
        if (args.size() != 3 || !Console::ParseFloat(args[1], x) || !Console::ParseFloat(args[2], y))
            return Console::Error("usage: touch PHASE X Y");
        for (auto& [name, phase] : phases) {
            if (args[0] != name) continue;
            Input::Event e{Input::Event::Kind::TouchPhaseSet, {x, y}, phase};
            Input::Queue(e);
            return Console::Ok();
        }
        return Console::Error("unknown touch phase " + args[0]);
    });
    Console::Register("key", [](const Console::Args& args) {
        if (args.size() != 1 || args[0] != "back") return Console::Error("usage: key back");
        Input::Queue({Input::Event::Kind::BackKey, {}});
        return Console::Ok();
    });
    Console::Register("drop", [](const Console::Args& args) {
        if (args.empty()) return Console::Error("usage: drop FILE");
        std::string path = args[0];
        // A file name with spaces arrives as several arguments, so they are joined again with one
        // space between them: my and level.txt become my level.txt.
        for (std::size_t i = 1; i < args.size(); ++i) path += " " + args[i];
        Input::QueueDroppedFile(path);
        return Console::Ok();
    });
    Console::Register("seed", [](const Console::Args& args) {
        // The same seeds as --seed: 0 to 4294967295.
        std::uint32_t n = 0;
        if (args.size() != 1) return Console::Error("usage: seed N");
        // ParseInt fills a signed int, which cannot hold the upper half of this range, hence
        // from_chars on an unsigned 32-bit number. It refuses a minus sign and reports 4294967296
        // as out of range; the test of end refuses trailing text, as in 12x.
        auto [end, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), n);
        if (ec != std::errc() || end != args[0].data() + args[0].size())
            return Console::Error("seed takes a whole number from 0 to 4294967295");
        Random::InitState(n);
        return Console::Ok();
    });
    Console::Register("timescale", [](const Console::Args& args) {
        if (args.size() > 1) return Console::Error("usage: timescale [X]");
        // Without an argument the scale is left alone and only reported. Zero is a valid scale; a
        // negative one is refused before anything changes.
        if (args.size() == 1) {
            float x = 0;
            if (!Console::ParseFloat(args[0], x) || x < 0) return Console::Error("timescale takes a number of 0 or more");
            Time::SetTimeScale(x);
        }
        return Json{{"timeScale", Console::Number(Time::timeScale())}};
    });
    Console::Register("log", [](const Console::Args&) { return Json{{"lines", Log::TakeNew()}}; });
    Console::Register("screenshot", [](const Console::Args& args) {
        if (args.size() != 1) return Console::Error("usage: screenshot FILE");
        if (!Renderer::Screenshot(args[0])) return Console::Error("cannot write the screenshot " + args[0]);
        return Console::Ok();
    });
    Console::Register("sounds", [](const Console::Args&) { return Json{{"played", AudioMixer::TakePlayed()}}; });
    Console::Register("quit", [](const Console::Args&) {
        Console::RequestEnd();
        return Console::Ok();
    });
}
