#pragma once

#include <chrono>
#include <memory>
#include <string>

struct ssl_st;
struct ssl_ctx_st;

namespace Caramora::Server::Testing {

// A client connection that sends exactly the bytes a test gives it, over TCP or TLS, for requests no
// well-behaved HTTP client would make (broken framing, endless bodies, slow or silent peers).
class RawConnection {
public:
    // Connects to 127.0.0.1:`port`; with `tls`, completes a handshake first (any certificate). `ciphers`
    // limits the TLS 1.2 suites offered (TLS 1.3 is then switched off); empty: the library's defaults.
    RawConnection(int port, bool tls, const std::string& ciphers = "");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return m_connected; }
    // False once the peer has closed or reset the connection.
    bool Send(const std::string& bytes);
    // Everything the peer sends until it closes, or until `wait` passes without a byte.
    std::string ReadAll(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // What the peer sends until it contains `end` (an interim answer the peer sends and then waits),
    // closes, or `wait` passes without a byte.
    std::string ReadUntil(const std::string& end, std::chrono::milliseconds wait);
    // Whether a read ended because the peer closed or reset the connection (not because it went quiet).
    bool PeerClosed() const { return m_peerClosed; }
    // The status of the first answer in `ReadAll`, 0 when none came.
    static int StatusOf(const std::string& answer);

private:
    int m_fd = -1;
    ssl_ctx_st* m_context = nullptr;
    ssl_st* m_ssl = nullptr;
    bool m_connected = false;
    bool m_peerClosed = false;
};

}  // namespace Caramora::Server::Testing
