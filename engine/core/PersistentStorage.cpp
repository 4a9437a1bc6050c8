#include "engine/core/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page merges asks that come while a write is running into one more write after it.
void PersistentStorage::Commit() {
    EM_ASM({ if (Module.syncStorage) Module.syncStorage(); });
}
#else
void PersistentStorage::Commit() {}
#endif
