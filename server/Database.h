#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "server/SqlConnection.h"

namespace Caramora::Server {

// Told how each write transaction ends, while the writer's turn is still held.
class WriteObserver {
public:
    virtual ~WriteObserver() = default;
    // Where the staged changes stand, and back to there: one write of a shared transaction failed.
    virtual size_t Mark() const = 0;
    virtual void RollBackTo(size_t mark) noexcept = 0;
    // Just before the commit, and once it is through.
    virtual void Committing() {}
    virtual void Committed() = 0;
    virtual void Abandoned() noexcept = 0;
};

// The store: SQLite (a file) or PostgreSQL (a postgresql:// URL), a pool of connections so reads run side
// by side, and one writer at a time. Writes that arrive together share one transaction and so one sync
// to disk (group commit); each is answered only once that commit is durable, and one that fails is
// undone alone.
class Database {
public:
    explicit Database(const std::string& location, size_t maxConnections = 16);

    // Runs `work(connection)` inside a write transaction; an exception undoes all it did, and is thrown
    // here.
    template <class Work>
    auto Write(Work&& work) {
        using Result = decltype(work(std::declval<SqlConnection&>()));
        if constexpr (std::is_void_v<Result>) {
            Submit([&](SqlConnection& connection) { work(connection); });
        } else {
            std::optional<Result> result;
            Submit([&](SqlConnection& connection) { result.emplace(work(connection)); });
            return std::move(*result);
        }
    }

    // One observer of the write transactions (none: nullptr).
    void Observe(WriteObserver* observer) { m_observer = observer; }

    // Runs `work(connection)` on one consistent snapshot.
    template <class Work>
    auto Read(Work&& work) {
        Lease lease = Borrow();
        (*lease).BeginRead();
        return Finish(lease, std::forward<Work>(work));
    }

    // Runs `inTurn()` in the writer's turn and then `work(connection)` outside it, on a snapshot taken at
    // that moment: what committed before is in it, and every later commit is told to the observer.
    template <class Work>
    auto ReadFromTurn(const std::function<void()>& inTurn, Work&& work) {
        Lease lease = Borrow();
        (*lease).BeginRead();
        try {
            Submit([&](SqlConnection&) {
                inTurn();
                (*lease).Exec("SELECT 1 FROM meta LIMIT 1");  // the snapshot starts at the first read
            });
        } catch (...) {
            Abandon(*lease);
            throw;
        }
        return Finish(lease, std::forward<Work>(work));
    }

    // Runs `work(connection)` outside any transaction: each statement commits alone (PostgreSQL only
    // waits for its sync when the table is logged).
    template <class Work>
    auto Direct(Work&& work) {
        Lease lease = Borrow();
        try {
            return work(*lease);
        } catch (...) {
            (*lease).ResetAll();
            throw;
        }
    }

    // PostgreSQL: servers on other machines share this store (and the request budgets kept in it).
    bool Shared() const { return m_postgres; }

private:
    class Lease {
    public:
        Lease(Database& owner, std::unique_ptr<SqlConnection> connection)
            : m_owner(owner), m_connection(std::move(connection)) {}
        ~Lease() { m_owner.Return(std::move(m_connection)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() { return *m_connection; }

    private:
        Database& m_owner;
        std::unique_ptr<SqlConnection> m_connection;
    };

    struct Job {
        std::function<void(SqlConnection&)> work;
        std::exception_ptr error;
        bool done = false;
    };

    template <class Work>
    auto Finish(Lease& lease, Work&& work) {
        SqlConnection& connection = *lease;
        try {
            if constexpr (std::is_void_v<decltype(work(connection))>) {
                work(connection);
                Commit(connection);
            } else {
                auto result = work(connection);
                Commit(connection);
                return result;
            }
        } catch (...) {
            Abandon(connection);
            throw;
        }
    }

    void Submit(std::function<void(SqlConnection&)> work);
    // One transaction for every job of `batch`, each under a savepoint of its own when there are several.
    void RunBatch(const std::vector<Job*>& batch);
    // False when every job failed and nothing was committed.
    bool CommitBatch(SqlConnection& connection, const std::vector<Job*>& batch);
    void RunJobs(SqlConnection& connection, const std::vector<Job*>& batch);
    Lease Borrow();
    void Return(std::unique_ptr<SqlConnection> connection);
    static void Commit(SqlConnection& connection);
    // Rolls back; the engine may have done so itself already (a full disk), which is no second failure.
    static void Abandon(SqlConnection& connection) noexcept;
    std::unique_ptr<SqlConnection> Open() const;

    std::string m_location;
    bool m_postgres = false;
    size_t m_maxConnections;
    size_t m_openConnections = 0;
    std::vector<std::unique_ptr<SqlConnection>> m_idle;
    std::mutex m_poolMutex;
    std::condition_variable m_returned;

    std::mutex m_queueMutex;
    std::condition_variable m_queueMoved;
    std::deque<Job*> m_queue;
    bool m_leading = false;
    WriteObserver* m_observer = nullptr;  // only called by the leading writer
};

}  // namespace Caramora::Server
