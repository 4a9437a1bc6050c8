/*
 * Holds a scene's name and its top-level objects; GameObject and World, as friends, change the
 * root list directly.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// A scene owns its root objects; they end with it.
class Scene {
public:
    explicit Scene(std::string name);
    // Defined in the .cpp because deleting the roots needs the complete GameObject type.
    ~Scene();

    const std::string& name() const { return sceneName; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return rootObjects; }
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class World;

    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> rootObjects;
};
