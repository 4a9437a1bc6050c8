#pragma once

// The first scene the program opens.
void RegisterStartupScene();
