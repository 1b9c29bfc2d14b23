#include "server/Database.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "server/Postgres.h"
#include "server/Schema.h"
#include "server/Sqlite.h"

namespace Caramora::Server {

namespace {

// Enough to share one sync among everyone waiting, small enough that one slow write holds few others.
constexpr size_t kMaxBatch = 128;

bool IsPostgresUrl(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

// The database holds accounts and sessions: its owner's only. SQLite gives its -wal and -shm files the
// main file's mode, so creating that first is enough; older files are narrowed too.
void RestrictToOwner(const std::string& path) {
    // The mode given to open applies only to a file it creates, and the fchmod below narrows one
    // that already exists. Closing a descriptor drops the process's POSIX locks on that file, so
    // this has to run before SQLite has it open.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    // Results are ignored because these side files are often absent, as on a first start.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) ::chmod((path + suffix).c_str(), 0600);
}

}  // namespace

Database::Database(const std::string& location, size_t maxConnections)
    : m_location(location),
      m_postgres(IsPostgresUrl(location)),
      m_maxConnections(maxConnections < 2 ? 2 : maxConnections) {
    if (!m_postgres) RestrictToOwner(m_location);
    Write([](SqlConnection& db) { Schema::Migrate(db); });
}

std::unique_ptr<SqlConnection> Database::Open() const {
    if (m_postgres) return std::make_unique<PostgresConnection>(m_location);
    return std::make_unique<SqliteConnection>(m_location);
}

void Database::Submit(std::function<void(SqlConnection&)> work) {
    Job job{std::move(work), nullptr, false};
    std::unique_lock lock(m_queueMutex);
    m_queue.push_back(&job);
    while (!job.done) {
        m_queueMoved.wait(lock, [&] { return job.done || !m_leading; });
        if (job.done) break;
        // Whoever finds no writer at work leads: it commits everything queued so far, its own included.
        m_leading = true;
        const size_t take = std::min(m_queue.size(), kMaxBatch);
        std::vector<Job*> batch(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(take));
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(take));
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        for (Job* done : batch) done->done = true;
        m_leading = false;
        m_queueMoved.notify_all();
    }
    lock.unlock();
    if (job.error) std::rethrow_exception(job.error);
}

void Database::RunBatch(const std::vector<Job*>& batch) {
    bool committed = false;
    try {
        Lease lease = Borrow();
        committed = CommitBatch(*lease, batch);
    } catch (...) {
        // The transaction itself failed (no connection, or the commit): none of its writes is stored.
        if (m_observer) m_observer->Abandoned();
        for (Job* job : batch)
            if (!job->error) job->error = std::current_exception();
        return;
    }
    if (committed && m_observer) m_observer->Committed();
}

bool Database::CommitBatch(SqlConnection& connection, const std::vector<Job*>& batch) {
    connection.BeginWrite();
    try {
        RunJobs(connection, batch);
        if (std::all_of(batch.begin(), batch.end(), [](Job* job) { return job->error != nullptr; })) {
            Abandon(connection);
            if (m_observer) m_observer->Abandoned();
            return false;
        }
        if (m_observer) m_observer->Committing();
        Commit(connection);
        return true;
    } catch (...) {
        Abandon(connection);
        throw;
    }
}

void Database::RunJobs(SqlConnection& connection, const std::vector<Job*>& batch) {
    if (batch.size() == 1) {
        try {
            batch.front()->work(connection);
        } catch (...) {
            batch.front()->error = std::current_exception();
        }
        return;
    }
    for (Job* job : batch) {
        connection.Exec("SAVEPOINT write");
        const size_t mark = m_observer ? m_observer->Mark() : 0;
        try {
            job->work(connection);
            connection.ResetAll();
            connection.Exec("RELEASE write");
        } catch (...) {
            job->error = std::current_exception();
            connection.ResetAll();
            connection.Exec("ROLLBACK TO write");  // throws when the whole transaction is gone: all fail
            connection.Exec("RELEASE write");
            if (m_observer) m_observer->RollBackTo(mark);
        }
    }
}

Database::Lease Database::Borrow() {
    std::unique_lock lock(m_poolMutex);
    // Waits without a time limit. A thread that borrows again while holding a lease uses up a
    // second place.
    m_returned.wait(lock, [&] { return !m_idle.empty() || m_openConnections < m_maxConnections; });
    if (!m_idle.empty()) {
        auto connection = std::move(m_idle.back());
        m_idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The place is claimed before unlocking, so with 15 of 16 open, two threads arriving together
    // cannot both open one. Opening happens outside the lock so that others can still borrow and
    // return.
    ++m_openConnections;
    lock.unlock();
    try {
        return Lease(*this, Open());
    } catch (...) {
        // Gives the claimed place back and wakes a waiter to try it; otherwise each failed opening
        // would shrink the pool for good.
        std::lock_guard relock(m_poolMutex);
        --m_openConnections;
        m_returned.notify_one();
        throw;
    }
}

void Database::Return(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard lock(m_poolMutex);
    if (connection->Broken())
        --m_openConnections;  // closed; the next borrower opens a fresh one
    else
        m_idle.push_back(std::move(connection));
    m_returned.notify_one();
}

void Database::Abandon(SqlConnection& connection) noexcept {
    try {
        connection.ResetAll();
        connection.Exec("ROLLBACK");
    } catch (const StorageError&) {
    }
}

void Database::Commit(SqlConnection& connection) {
    connection.ResetAll();
    connection.Exec("COMMIT");
}

}  // namespace Caramora::Server
