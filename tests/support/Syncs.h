#pragma once

#include <string>
#include <vector>

namespace test {

// The folders that the game has synced through the C library, in order, while one of these exists: each with the
// names that stood in it then, whose entries the sync made last.
class SyncedFolders {
public:
    struct Synced {
        std::string path;
        std::vector<std::string> names;
    };

    SyncedFolders();
    ~SyncedFolders();

    const std::vector<Synced>& syncs() const { return _syncs; }
    // Whether the folder was synced while the name stood in it.
    bool madeLast(const std::string& folder, const std::string& name) const;

    // Called by the stand-in for the C library's `fsync`.
    static void beforeSyncing(int file);

private:
    static inline std::vector<Synced> _syncs;
    static inline bool _listening = false;
};

// While one exists, syncing a draft of a file written atomically fails with `error`: ENOSPC for a full disk, say.
class FailingDrafts {
public:
    // Out of line, so that whoever makes one has the stand-in linked in too.
    explicit FailingDrafts(int error);
    ~FailingDrafts();
    FailingDrafts(const FailingDrafts&) = delete;
    FailingDrafts& operator=(const FailingDrafts&) = delete;

    // Called by the stand-in for the C library's `fsync`: whether it fails, with `errno` set.
    static bool fails(int file);

private:
    static inline int _error = 0;
};

} // namespace test
