#pragma once

#include <optional>

#include "engine/objects/Component.h"
#include "progress/Replay.h"

class GameObject;

// The play dialog's offer to watch the level's best attempt: its button shows whenever the dialog
// opens on a level whose best replay this game can play, and starts that replay.
class WatchBestAttempt : public Component {
public:
    // Filled by the layout.
    GameObject* watchButton = nullptr;

    void Watch();

protected:
    void OnEnable() override;

private:
    std::optional<Replay> best;
};
