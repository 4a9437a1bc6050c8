#pragma once

// Emscripten's older libc++ has coroutines only under <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(CHAINLINGS_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
