#pragma once

// The console command `botplay [greedy|random] [MOVES|end|win]`, for scripts that need a level
// played: MOVES moves, the level to its end (the default), or, with `win`, restarts of the level
// until one attempt wins (at most BOTPLAY_MAX_TRIES). Answers
// {"ok":true,"moves":N,"ended":b,"won":b,"score":S,"tries":T}. Playing to the end takes the
// sounds played meanwhile (it counts the rerolls among them), so a later `sounds` starts after it.
void RegisterBotCommand();

inline constexpr int BOTPLAY_MAX_TRIES = 20;
