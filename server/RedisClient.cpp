#include "server/RedisClient.h"

#include <hiredis/hiredis.h>

#include <fmt/format.h>

namespace Caramora::Server {

namespace {

constexpr size_t kMaxReplyDepth = 4;  // nothing we send answers deeper than an array of strings

// Copies the reply, so the hiredis one can be freed right after. An error throws even when it sits
// inside an array, as a failed command within an EXEC reply does. Nil and an empty array both give
// a value with nothing set.
RedisValue Convert(const redisReply* reply, size_t depth) {
    RedisValue value;
    switch (reply->type) {
        case REDIS_REPLY_ERROR:
            throw RedisError(fmt::format("redis: {}", std::string(reply->str, reply->len)));
        case REDIS_REPLY_INTEGER:
            value.integer = reply->integer;
            break;
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            value.text = std::string(reply->str, reply->len);
            break;
        case REDIS_REPLY_ARRAY:
            if (depth >= kMaxReplyDepth) throw RedisError("redis: reply nested too deep");
            value.elements.reserve(reply->elements);
            for (size_t i = 0; i < reply->elements; ++i)
                value.elements.push_back(Convert(reply->element[i], depth + 1));
            break;
        default:
            break;  // nil
    }
    return value;
}

// Only queues the command in the context's output buffer; it goes out when the first reply is
// asked for. Passing the lengths lets an argument hold spaces or zero bytes.
void Append(redisContext* context, const std::vector<std::string>& command) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    argv.reserve(command.size());
    lengths.reserve(command.size());
    for (const auto& argument : command) {
        argv.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    if (redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()) !=
        REDIS_OK)
        throw RedisError("redis: out of memory");
}

}  // namespace

void RedisClient::Closer::operator()(redisContext* context) const {
    redisFree(context);
}

RedisClient::RedisClient(const std::string& address, size_t maxConnections, std::chrono::milliseconds timeout)
    : m_timeout(timeout), m_maxConnections(maxConnections < 1 ? 1 : maxConnections) {
    // The last colon splits host from port, so an IPv6 address works in brackets: "[::1]:6379"
    // gives host "::1" and port 6379.
    const auto colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) throw std::runtime_error("--redis needs HOST:PORT");
    m_host = address.substr(0, colon);
    if (m_host.size() > 2 && m_host.front() == '[' && m_host.back() == ']')
        m_host = m_host.substr(1, m_host.size() - 2);
    try {
        m_port = std::stoi(address.substr(colon + 1));
    } catch (const std::exception&) {
        m_port = -1;
    }
    if (m_port <= 0 || m_port > 65535) throw std::runtime_error("--redis needs HOST:PORT");
    Return(Open());  // a wrong address shows at start, not at a player's first request
    std::lock_guard lock(m_mutex);
    // Open does not count what it opens and Return only counts losses, so the first connection is
    // entered here.
    m_open = 1;
}

RedisClient::~RedisClient() = default;

RedisClient::Connection RedisClient::Open() const {
    timeval timeout{};
    // Whole seconds and the rest in microseconds: 1500 ms become 1 s and 500000 us.
    timeout.tv_sec = static_cast<time_t>(m_timeout.count() / 1000);
    timeout.tv_usec = static_cast<suseconds_t>((m_timeout.count() % 1000) * 1000);
    Connection connection(redisConnectWithTimeout(m_host.c_str(), m_port, timeout));
    if (!connection) throw RedisError("redis: out of memory");
    if (connection->err)
        throw RedisError(fmt::format("redis: cannot reach {}:{}: {}", m_host, m_port, connection->errstr));
    // The connect timeout covers connecting only; this one bounds each later read and write.
    redisSetTimeout(connection.get(), timeout);
    return connection;
}

RedisClient::Connection RedisClient::Borrow() {
    std::unique_lock lock(m_mutex);
    m_returned.wait(lock, [&] { return !m_idle.empty() || m_open < m_maxConnections; });
    if (!m_idle.empty()) {
        Connection connection = std::move(m_idle.back());
        m_idle.pop_back();
        return connection;
    }
    // The slot is taken before the lock is released, so borrowers connecting at the same time
    // cannot exceed the maximum, and a slow connect does not hold up the others.
    ++m_open;
    lock.unlock();
    try {
        return Open();
    } catch (...) {
        // The slot goes back, and a waiter is woken to try it; otherwise each failed connect would
        // shrink the pool for good.
        std::lock_guard relock(m_mutex);
        --m_open;
        m_returned.notify_one();
        throw;
    }
}

void RedisClient::Return(Connection connection) {
    std::lock_guard lock(m_mutex);
    if (connection)
        m_idle.push_back(std::move(connection));
    else
        --m_open;  // a broken connection is closed, and the next borrower opens a fresh one
    m_returned.notify_one();
}

void RedisClient::ForgetIdle() {
    std::lock_guard lock(m_mutex);
    m_open -= m_idle.size();
    m_idle.clear();
    m_returned.notify_all();
}

std::vector<RedisValue> RedisClient::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    Connection connection = Borrow();
    std::vector<RedisValue> values;
    try {
        for (const auto& command : commands) Append(connection.get(), command);
        for (size_t i = 0; i < commands.size(); ++i) {
            void* raw = nullptr;
            if (redisGetReply(connection.get(), &raw) != REDIS_OK || !raw)
                throw RedisError(fmt::format("redis: {}", connection->errstr));
            std::unique_ptr<redisReply, void (*)(void*)> reply(static_cast<redisReply*>(raw),
                                                               freeReplyObject);
            values.push_back(Convert(reply.get(), 0));
        }
    } catch (...) {
        connection.reset();  // its replies are out of step now
        Return(std::move(connection));
        ForgetIdle();  // a Redis that went away took the others with it
        throw;
    }
    Return(std::move(connection));
    return values;
}

RedisValue RedisClient::Run(const std::vector<std::string>& command) {
    return std::move(Pipeline({command}).front());
}

}  // namespace Caramora::Server
