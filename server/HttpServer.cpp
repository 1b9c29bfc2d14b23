/*
 * Owns the listening socket, the I/O threads and the worker pool, and hands each accepted socket
 * to HttpConnection. Start builds them in the order they depend on each other, and Stop takes them
 * down so that nothing still running loses what it uses. State shared with the connections lives
 * in HttpShared, which has to outlast them.
 */
#include "server/HttpServer.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/strand.hpp>

#include <fmt/format.h>

#include <stdexcept>

#include "server/HttpConnection.h"
#include "server/HttpShared.h"

namespace Caramora::Server {

namespace {

namespace net = boost::asio;

// TLS 1.2 keeps only the ECDHE suites with AEAD ciphers (forward secret); TLS 1.3's suites all are.
constexpr const char* kTls12Ciphers = "ECDHE+AESGCM:ECDHE+CHACHA20";

net::ssl::context TlsContext(x509_st* cert, evp_pkey_st* key) {
    net::ssl::context context(net::ssl::context::tls_server);
    SSL_CTX* native = context.native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    SSL_CTX_set_options(native,
                        SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_COMPRESSION);
    // These calls return 1 on success, and the chain stops at the first failure. The last one
    // checks that the key belongs to the certificate.
    if (SSL_CTX_set_cipher_list(native, kTls12Ciphers) != 1 || SSL_CTX_use_certificate(native, cert) != 1 ||
        SSL_CTX_use_PrivateKey(native, key) != 1 || SSL_CTX_check_private_key(native) != 1)
        throw std::runtime_error("the TLS certificate or key was refused");
    return context;
}

}  // namespace

HttpServer::HttpServer(const HttpRouter& router, HttpLimits limits, x509_st* cert, evp_pkey_st* key)
    : m_shared(std::make_shared<HttpShared>(router, limits)) {
    if (cert && key) m_shared->tls.emplace(TlsContext(cert, key));
}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Start(const std::string& host, int port) {
    HttpShared& shared = *m_shared;
    shared.io.emplace(shared.limits.ioThreads);
    boost::system::error_code error;
    const auto address = net::ip::make_address(host, error);
    if (error) throw std::runtime_error(fmt::format("cannot listen on {}: not an address", host));
    const net::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto& acceptor = shared.acceptor.emplace(*shared.io);
    acceptor.open(endpoint.protocol(), error);
    // Has to be set before bind to have an effect on it. Each step runs only if the one before
    // succeeded, so `error` keeps the first failure.
    if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        // The acceptor uses the I/O context and goes first. With `io` empty again, Stop returns at
        // once.
        shared.acceptor.reset();
        shared.io.reset();
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", host, port, error.message()));
    }
    // Asks the socket itself, because port 0 lets the system choose one.
    const int bound = acceptor.local_endpoint().port();
    shared.workers.emplace(static_cast<size_t>(shared.limits.workers));
    // Must come before the threads start: run returns as soon as there is no work, and the pending
    // accept is that work.
    Accept();
    for (int i = 0; i < shared.limits.ioThreads; ++i) m_threads.emplace_back([&shared] { shared.io->run(); });
    return bound;
}

void HttpServer::Accept() {
    HttpShared& shared = *m_shared;
    shared.acceptor->async_accept(
        net::make_strand(*shared.io),
        [this, &shared](boost::system::error_code error, net::ip::tcp::socket socket) {
            if (error == net::error::operation_aborted || !shared.acceptor->is_open()) return;
            if (!error) {
                socket.set_option(net::ip::tcp::no_delay(true), error);
                HttpConnection::Open(shared, std::move(socket));
            }
            // Only one accept is pending at a time, so calls to HttpConnection::Open do not
            // overlap. A failed accept also comes here and listening goes on.
            Accept();
        });
}

// Can be called again, since `io` is empty after the first time. It joins the I/O threads and the
// workers, so it must not be called from one of them. The workers are joined while `io` still
// exists, because a finishing endpoint posts its reply there.
void HttpServer::Stop() {
    HttpShared& shared = *m_shared;
    if (!shared.io) return;
    shared.io->stop();
    for (auto& thread : m_threads) thread.join();
    m_threads.clear();
    shared.workers->join();  // the endpoints still running finish; their answers are dropped
    shared.acceptor.reset();
    shared.io.reset();  // drops every connection with the handlers that held it
    shared.workers.reset();
}

}  // namespace Caramora::Server
