#pragma once
// What the HTTP server and its connections share; only HttpServer.cpp and HttpConnection.cpp see Asio.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <optional>

#include "server/HttpServer.h"

namespace Caramora::Server {

struct HttpShared {
    HttpShared(const HttpRouter& router, HttpLimits limits) : router(router), limits(limits) {}

    const HttpRouter& router;
    const HttpLimits limits;
    std::optional<boost::asio::ssl::context> tls;  // none: plain HTTP
    std::atomic<size_t> openConnections{0};
    std::atomic<size_t> bodyBytesInMemory{0};  // bounded by limits.bodyBudgetBytes
    std::optional<boost::asio::thread_pool> workers;
    std::optional<boost::asio::io_context> io;
    std::optional<boost::asio::ip::tcp::acceptor> acceptor;
};

}  // namespace Caramora::Server
