#include "tests/server/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/ssl.h>

namespace Caramora::Server::Testing {

RawConnection::RawConnection(int port, bool tls, const std::string& ciphers) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_fd < 0) return;
    // Every blocking send, handshake and read has a deadline: a server that stops reading fails the test,
    // it does not hang it.
    const timeval deadline{10, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &deadline, sizeof deadline);
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &deadline, sizeof deadline);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    if (!tls) {
        m_connected = true;
        return;
    }
    m_context = SSL_CTX_new(TLS_client_method());
    if (!ciphers.empty()) {
        SSL_CTX_set_max_proto_version(m_context, TLS1_2_VERSION);
        SSL_CTX_set_cipher_list(m_context, ciphers.c_str());
    }
    m_ssl = SSL_new(m_context);
    SSL_set_fd(m_ssl, m_fd);
    m_connected = SSL_connect(m_ssl) == 1;
}

RawConnection::~RawConnection() {
    if (m_ssl) SSL_free(m_ssl);
    if (m_context) SSL_CTX_free(m_context);
    if (m_fd >= 0) ::close(m_fd);
}

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const size_t left = bytes.size() - sent;
        // Either call may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a
        // write to a closed peer into an error instead of a SIGPIPE that would end the test
        // program.
        const long n = m_ssl ? SSL_write(m_ssl, bytes.data() + sent, static_cast<int>(left))
                             : ::send(m_fd, bytes.data() + sent, left, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string RawConnection::ReadAll(std::chrono::milliseconds wait) {
    return ReadUntil("", wait);
}

std::string RawConnection::ReadUntil(const std::string& end, std::chrono::milliseconds wait) {
    std::string out;
    char buffer[16384];
    while (end.empty() || out.find(end) == std::string::npos) {
        if (!(m_ssl && SSL_pending(m_ssl) > 0)) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return out;
        }
        const long n =
            m_ssl ? SSL_read(m_ssl, buffer, sizeof buffer) : ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            m_peerClosed = true;
            return out;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

int RawConnection::StatusOf(const std::string& answer) {
    // In "HTTP/1.1 200" the status takes characters 9 to 11, so 12 is the shortest usable answer.
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return 0;
    return std::stoi(answer.substr(9, 3));
}

}  // namespace Caramora::Server::Testing
