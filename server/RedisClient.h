#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace Caramora::Server {

class RedisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One reply as plain values: an integer, a string (or nil), or an array of them.
struct RedisValue {
    std::optional<int64_t> integer;
    std::optional<std::string> text;  // none for nil
    std::vector<RedisValue> elements;
};

// Connections to one Redis server, shared by the worker threads, each command with a deadline: a Redis
// that stops answering fails the request instead of holding a worker.
class RedisClient {
public:
    // `address` is "host:port".
    explicit RedisClient(const std::string& address, size_t maxConnections = 16,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    // One command; throws RedisError on an error reply or a lost connection.
    RedisValue Run(const std::vector<std::string>& command);
    // The commands sent together, the replies in order.
    std::vector<RedisValue> Pipeline(const std::vector<std::vector<std::string>>& commands);

private:
    struct Closer {
        void operator()(redisContext* context) const;
    };
    using Connection = std::unique_ptr<redisContext, Closer>;

    Connection Borrow();
    void Return(Connection connection);
    void ForgetIdle();
    Connection Open() const;

    std::string m_host;
    int m_port = 0;
    std::chrono::milliseconds m_timeout;
    size_t m_maxConnections;
    size_t m_open = 0;
    std::vector<Connection> m_idle;
    std::mutex m_mutex;
    std::condition_variable m_returned;
};

}  // namespace Caramora::Server
