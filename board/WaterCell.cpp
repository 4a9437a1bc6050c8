/*
 * Shows the border on each side of a cell only where the neighbour there has another ID.
 */
#include "WaterCell.h"

#include "engine/objects/GameObject.h"

void WaterCell::SetupCell(int ID, int top, int left, int right, int bot) {
    if (TopBorder) TopBorder->SetActive(ID != top);
    if (LeftBorder) LeftBorder->SetActive(ID != left);
    if (RightBorder) RightBorder->SetActive(ID != right);
    if (BottomBorder) BottomBorder->SetActive(ID != bot);
}
