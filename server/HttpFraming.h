#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <string>
#include <string_view>

#include "server/HttpRouter.h"

namespace Caramora::Server {

using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

// The framing rules every request passes before its body is read: one length, or chunked alone and
// nothing else, a known route, and a body no larger than that route takes. Shared by the live connections
// and by whoever checks whole requests at once (tests, the fuzzer).
class HttpFraming {
public:
    static constexpr int kTooLargeForRoute = -1;

    // A parser ready for one request: `headerBytes` of header at most, `maxBodyBytes` of body.
    static void Prepare(RequestParser& parser, size_t headerBytes, size_t maxBodyBytes);
    // After the header: 0 to read the body, kTooLargeForRoute, or the HTTP status that refuses it.
    static int CheckHeader(const RequestParser& parser, const HttpRoute* route);
    // The status that answers a parse error (413 for a body over every limit, else 400); 0 when the
    // connection just ended or timed out and nothing should be answered.
    static int StatusOf(const boost::beast::error_code& error);
    static HttpRequest ToRequest(RequestParser& parser, std::string remoteAddr);

    // One whole request as bytes, answered as a connection would answer it.
    static HttpReply Answer(std::string_view bytes, const HttpRouter& router, size_t headerBytes);
};

}  // namespace Caramora::Server
