#pragma once

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <string>
#include <string_view>

#include "server/HttpRouter.h"

namespace Caramora::Server {

// The header is read alone; the body then goes to memory or, for routes that spool, to a file.
using HeaderParser = boost::beast::http::request_parser<boost::beast::http::empty_body>;
using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;
using SpoolParser = boost::beast::http::request_parser<boost::beast::http::file_body>;

// The framing rules every request passes before its body is read: one length, or chunked alone and
// nothing else, a known route, and a body no larger than that route takes. Shared by the live connections
// and by whoever checks whole requests at once (tests, the fuzzer).
class HttpFraming {
public:
    static constexpr int kTooLargeForRoute = -1;

    // A parser ready for one request: `headerBytes` of header at most, `maxBodyBytes` of body.
    static void Prepare(HeaderParser& parser, size_t headerBytes, size_t maxBodyBytes);
    // After the header: 0 to read the body, kTooLargeForRoute, or the HTTP status that refuses it.
    static int CheckHeader(const HeaderParser& parser, const HttpRoute* route);
    // The most body the header lets come: its length, the route's limit when chunked, else nothing.
    static size_t DeclaredBodyBytes(const HeaderParser& parser, const HttpRoute& route);
    // The status that answers a parse error (413 for a body over every limit, else 400); 0 when the
    // connection just ended or timed out and nothing should be answered.
    static int StatusOf(const boost::beast::error_code& error);
    // The request as far as the header tells it (no body yet).
    static HttpRequest ToHead(const HeaderParser& parser, std::string remoteAddr);

    // One whole request as bytes, answered as a connection would answer it.
    static HttpReply Answer(std::string_view bytes, const HttpRouter& router, size_t headerBytes);
};

}  // namespace Caramora::Server
