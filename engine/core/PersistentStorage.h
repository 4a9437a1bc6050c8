#pragma once

// Files under the per-user data directory may sit in a cache that the platform writes out only
// when asked: in a browser, the folder is kept in IndexedDB. Whoever has finished writing such a
// file calls Commit; elsewhere it does nothing.
class PersistentStorage {
public:
    static void Commit();
};
