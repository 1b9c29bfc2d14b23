#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct redisContext;

namespace Caramora::Server::Bench {

// A redis-server of our own on a loopback port for the length of a benchmark run, and connections to
// it: the yardstick the leaderboards are measured against.
class RedisSide {
public:
    // Starts redis-server from the PATH; Available() is false when there is none.
    explicit RedisSide(const std::filesystem::path& folder);
    ~RedisSide();
    RedisSide(const RedisSide&) = delete;
    RedisSide& operator=(const RedisSide&) = delete;

    bool Available() const { return m_pid > 0; }
    int Port() const { return m_port; }
    // A new connection (the caller frees it with redisFree), or null.
    redisContext* Connect() const;

private:
    int m_pid = -1;
    int m_port = 0;
};

// One connection's commands, each an argument vector, with replies that must not be errors.
class RedisCommands {
public:
    explicit RedisCommands(const RedisSide& side);
    ~RedisCommands();
    RedisCommands(const RedisCommands&) = delete;
    RedisCommands& operator=(const RedisCommands&) = delete;

    // Sends every command before reading the first reply; throws on an error reply.
    void Pipeline(const std::vector<std::vector<std::string>>& commands);
    // One command; its integer reply, or the number of elements of an array reply.
    int64_t Run(const std::vector<std::string>& command);

private:
    redisContext* m_context;
};

}  // namespace Caramora::Server::Bench
