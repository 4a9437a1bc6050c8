/*
 * Passes the banner's text to its label and its counts to the objective row, skipping either when
 * absent.
 */
#include "play/ObjectiveBanner.h"

#include "engine/ui/Text.h"
#include "play/ObjectiveController.h"

void ObjectiveBanner::SetText(const std::string& text) {
    if (ObjectiveText) ObjectiveText->SetText(text);
}

void ObjectiveBanner::InitObjectives() {
    if (objectiveController) objectiveController->InitObjectives();
}
