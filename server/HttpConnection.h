#pragma once

#include <boost/asio/ip/tcp.hpp>

namespace Caramora::Server {

struct HttpShared;

// One client's connection: the TLS handshake, then requests read, framed and checked on the I/O threads,
// run on the workers, and answered, each step under its own deadline. Refused framing closes it.
class HttpConnection {
public:
    // Takes over an accepted socket; the connection lives as long as its pending operations.
    static void Open(HttpShared& shared, boost::asio::ip::tcp::socket socket);
};

}  // namespace Caramora::Server
