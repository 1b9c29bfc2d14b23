/*
 * Runs a redis-server child process and talks to it through hiredis. The RedisSide constructor
 * picks a port, forks, and polls with Connect until the server answers; the destructor stops the
 * child. A RedisCommands opens its own connection to a running RedisSide, queues commands with
 * Append and passes what comes back to Checked, which frees each reply and turns it into a number
 * or an exception.
 */
#include "bench/server/RedisSide.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Caramora::Server::Bench {

namespace {

// The zeroed address asks for port 0, so bind lets the kernel choose a port and getsockname reads
// it back. The socket is closed again so that redis-server can bind the port itself.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Owns one hiredis reply and frees it on every way out of Checked, exceptions included. Copying is
// deleted because a copy would free it twice.
struct Reply {
    explicit Reply(void* reply) : value(static_cast<redisReply*>(reply)) {}
    ~Reply() { freeReplyObject(value); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    redisReply* value;
};

// Takes ownership of raw. Null means the connection failed, and the reason is then in the context.
// An array of 3 elements gives 3, an integer gives itself, and other replies such as a status give
// 0.
int64_t Checked(redisContext* context, void* raw) {
    if (!raw) throw std::runtime_error(std::string("redis: ") + context->errstr);
    const Reply reply(raw);
    if (reply.value->type == REDIS_REPLY_ERROR) throw std::runtime_error(reply.value->str);
    if (reply.value->type == REDIS_REPLY_ARRAY) return static_cast<int64_t>(reply.value->elements);
    return reply.value->type == REDIS_REPLY_INTEGER ? reply.value->integer : 0;
}

void Append(redisContext* context, const std::vector<std::string>& command) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& argument : command) {
        argv.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    // Only fills the context's output buffer; redisGetReply does the sending. Explicit lengths let
    // arguments hold zero bytes.
    redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
}

}  // namespace

RedisSide::RedisSide(const std::filesystem::path& folder) : m_port(FreePort()) {
    const std::string port = std::to_string(m_port);
    const std::string dir = folder.string();
    m_pid = ::fork();
    // The child leaves with _exit if exec fails, so it doesn't run the parent's exit handlers or
    // flush its copied buffers.
    if (m_pid == 0) {
        ::execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
                 "--appendonly", "no", "--dir", dir.c_str(), "--loglevel", "warning",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (redisContext* context = Connect()) {
            redisFree(context);
            return;
        }
        int status = 0;
        // WNOHANG returns 0 at once while the child runs. Once it has exited, this reaps it and
        // the loop ends early.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) break;  // not installed, or refused to start
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_pid = -1;
}

RedisSide::~RedisSide() {
    // A pid of -1 must not reach kill, which would signal every process it may.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

redisContext* RedisSide::Connect() const {
    redisContext* context = redisConnect("127.0.0.1", m_port);
    if (context && !context->err) return context;
    if (context) redisFree(context);
    return nullptr;
}

RedisCommands::RedisCommands(const RedisSide& side) : m_context(side.Connect()) {
    if (!m_context) throw std::runtime_error("redis: cannot connect");
}

RedisCommands::~RedisCommands() {
    redisFree(m_context);
}

void RedisCommands::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    for (const auto& command : commands) Append(m_context, command);
    for (size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        // A failed read becomes null, which makes Checked throw the context's error text.
        if (redisGetReply(m_context, &reply) != REDIS_OK) reply = nullptr;
        Checked(m_context, reply);
    }
}

int64_t RedisCommands::Run(const std::vector<std::string>& command) {
    Append(m_context, command);
    void* reply = nullptr;
    if (redisGetReply(m_context, &reply) != REDIS_OK) reply = nullptr;
    return Checked(m_context, reply);
}

}  // namespace Caramora::Server::Bench
