#pragma once

#include "common/data/database.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace data {

// Reads that run while the caller reads on, each on a read-only connection
// of its own in a thread of its own, so that a long report keeps several of
// the engine's cores busy. On PostgreSQL the caller's connection and every
// read see one state of the data (the caller reads in a unit of this object,
// whose snapshot the others take). On a shared SQLite file each read sees the
// data as it was when it began. Where no second connection could see what
// the caller sees (a private SQLite file, an open unit of the caller's), or
// one cannot be opened, a read runs on the caller's connection at wait().
class SideReads {
public:
    using Read = std::function<void(Database &)>;

    struct Setup {
        // The caller is in a unit that has written nothing the reads must see
        // (it has only taken its locks): they read beside it all the same.
        bool inCallersUnit = false;
        // The reads fill work tables of their own (a read-only connection of
        // PostgreSQL makes none).
        bool workTables = false;
    };

    explicit SideReads(Database &db);
    SideReads(Database &db, Setup setup);
    // Waits for the reads still running; their failures are dropped.
    ~SideReads();
    SideReads(const SideReads &) = delete;
    SideReads &operator=(const SideReads &) = delete;

    // Starts `read`. It may use only what nothing else touches until its
    // end. `then`, when given, runs on the caller's thread and connection in
    // wait(), as soon as the read has ended (the reads in the order they end).
    void start(Read read, std::function<void()> then = {});
    // Waits for every read started, running their `then`; throws the first
    // failure among them (after it no `then` runs).
    void wait();

private:
    struct Running {
        Read read;
        std::function<void()> then;
        std::thread thread;
        bool opened = false;  // its own connection was opened
        bool ended = false;   // under mutex_
        bool taken = false;   // by wait()
        std::exception_ptr failure;
    };
    void join();

    Database &db_;
    Setup setup_;
    bool beside_ = false;
    std::optional<Transaction> unit_;  // PostgreSQL: the caller's, whose snapshot the reads share
    QString snapshot_;
    std::vector<std::unique_ptr<Running>> reads_;
    std::mutex mutex_;
    std::condition_variable ended_;
};

}  // namespace data
