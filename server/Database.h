#pragma once

#include <condition_variable>
#include <type_traits>
#include <utility>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Sqlite.h"

namespace Caramora::Server {

// Told how each write transaction ended, while the writer's turn is still held.
class WriteObserver {
public:
    virtual ~WriteObserver() = default;
    virtual void Committed() = 0;
    virtual void Abandoned() noexcept = 0;
};

// The server's SQLite file: WAL journal, a full sync on every commit (an answered write survives a killed
// process), a pool of connections so reads run side by side, and one writer at a time.
class Database {
public:
    explicit Database(const std::string& path, size_t maxConnections = 16);

    // Runs `work(connection)` inside one write transaction; an exception rolls everything back.
    template <class Work>
    auto Write(Work&& work) {
        std::lock_guard writer(m_writeMutex);
        try {
            if constexpr (std::is_void_v<decltype(work(std::declval<SqliteConnection&>()))>) {
                Transaction("BEGIN IMMEDIATE", std::forward<Work>(work));
                if (m_observer) m_observer->Committed();
            } else {
                auto result = Transaction("BEGIN IMMEDIATE", std::forward<Work>(work));
                if (m_observer) m_observer->Committed();
                return result;
            }
        } catch (...) {
            if (m_observer) m_observer->Abandoned();
            throw;
        }
    }

    // One observer of the write transactions (none: nullptr).
    void Observe(WriteObserver* observer) { m_observer = observer; }

    // Runs `work(connection)` on one consistent snapshot.
    template <class Work>
    auto Read(Work&& work) {
        return Transaction("BEGIN", std::forward<Work>(work));
    }

private:
    class Lease {
    public:
        Lease(Database& owner, std::unique_ptr<SqliteConnection> connection)
            : m_owner(owner), m_connection(std::move(connection)) {}
        ~Lease() { m_owner.Return(std::move(m_connection)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqliteConnection& operator*() { return *m_connection; }

    private:
        Database& m_owner;
        std::unique_ptr<SqliteConnection> m_connection;
    };

    template <class Work>
    auto Transaction(const char* begin, Work&& work) {
        Lease lease = Borrow();
        SqliteConnection& connection = *lease;
        connection.Exec(begin);
        try {
            if constexpr (std::is_void_v<decltype(work(connection))>) {
                work(connection);
                Finish(connection);
            } else {
                auto result = work(connection);
                Finish(connection);
                return result;
            }
        } catch (...) {
            Abandon(connection);
            throw;
        }
    }

    Lease Borrow();
    void Return(std::unique_ptr<SqliteConnection> connection);
    void Finish(SqliteConnection& connection);
    // Rolls back; SQLite may have done so itself already (a full disk), which is no second failure.
    static void Abandon(SqliteConnection& connection) noexcept;
    std::unique_ptr<SqliteConnection> Open() const;
    void Migrate();

    std::string m_path;
    size_t m_maxConnections;
    size_t m_openConnections = 0;
    std::vector<std::unique_ptr<SqliteConnection>> m_idle;
    std::mutex m_poolMutex;
    std::condition_variable m_returned;
    std::mutex m_writeMutex;
    WriteObserver* m_observer = nullptr;
};

}  // namespace Caramora::Server
