#pragma once

// Tells the console's inspector about widgets, sprites and text meshes: the "text", "sprite" and
// button fields of tree and find, screen rectangles for press, and the button list. Once per run.
void RegisterWidgetInspection();
