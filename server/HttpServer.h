#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpRouter.h"

struct evp_pkey_st;
struct x509_st;

namespace Caramora::Server {

struct HttpLimits {
    size_t headerBytes = 16 * 1024;
    std::chrono::milliseconds handshake{5000};
    std::chrono::milliseconds header{10000};  // from the end of the previous answer, or of the handshake
    std::chrono::milliseconds body{30000};
    std::chrono::milliseconds write{10000};
    size_t maxConnections = 1024;
    size_t requestsPerConnection = 1000;
    int ioThreads = 2;
    int workers = 8;
    // All bodies held in memory at once, across connections; a body that would pass it waits for none
    // and is refused with 503 at its header.
    size_t bodyBudgetBytes = 32u << 20;
    // Where spooled bodies are written (unnamed files, gone when closed); empty: the system's temporary
    // folder.
    std::filesystem::path spoolDir;
};

struct HttpShared;

// The HTTP/1.1 server under the backend: connections are read and written asynchronously on a couple of
// I/O threads, with deadlines on the handshake, the header and the body, and only framed, bounded requests
// reach the worker threads that run the endpoints. A slow or idle client costs one socket, never a worker.
class HttpServer {
public:
    // With a certificate and key it speaks TLS 1.2+ with forward-secret suites only; without, plain HTTP.
    HttpServer(const HttpRouter& router, HttpLimits limits, x509_st* cert = nullptr,
               evp_pkey_st* key = nullptr);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds `host`:`port` (0: a free port) and starts serving; returns the bound port. Throws when it cannot.
    int Start(const std::string& host, int port);
    // Stops accepting, drops every connection and waits for the running endpoints.
    void Stop();

private:
    void Accept();

    std::shared_ptr<HttpShared> m_shared;
    std::vector<std::thread> m_threads;
};

}  // namespace Caramora::Server
