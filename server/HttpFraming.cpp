#include "server/HttpFraming.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>

#include <cctype>

namespace Caramora::Server {

namespace http = boost::beast::http;

void HttpFraming::Prepare(HeaderParser& parser, size_t headerBytes, size_t maxBodyBytes) {
    parser.header_limit(static_cast<std::uint32_t>(headerBytes));
    parser.body_limit(maxBodyBytes);
}

int HttpFraming::CheckHeader(const HeaderParser& parser, const HttpRoute* route) {
    const auto& header = parser.get();
    // One length, given once: a second Content-Length or Transfer-Encoding, even an equal one, is how
    // two readers of the same bytes are made to disagree.
    if (header.count(http::field::content_length) > 1 || header.count(http::field::transfer_encoding) > 1)
        return 400;
    if (const auto coding = header.find(http::field::transfer_encoding); coding != header.end())
        if (header.version() < 11 || !boost::beast::iequals(coding->value(), "chunked")) return 400;
    if (!route) return 404;
    if (parser.content_length() && *parser.content_length() > route->maxBodyBytes) return kTooLargeForRoute;
    return 0;
}

size_t HttpFraming::DeclaredBodyBytes(const HeaderParser& parser, const HttpRoute& route) {
    if (parser.content_length()) return static_cast<size_t>(*parser.content_length());
    return parser.chunked() ? route.maxBodyBytes : 0;
}

int HttpFraming::StatusOf(const boost::beast::error_code& error) {
    // Sockets, TLS and deadlines report in other categories: the peer is gone, nothing to answer.
    if (error.category() != make_error_code(http::error::need_more).category()) return 0;
    // The peer closed between two requests or in the middle of one, so no one is waiting for an
    // answer.
    if (error == http::error::end_of_stream || error == http::error::partial_message) return 0;
    return error == http::error::body_limit ? 413 : 400;
}

HttpRequest HttpFraming::ToHead(const HeaderParser& parser, std::string remoteAddr) {
    const auto& message = parser.get();
    HttpRequest request;
    request.method = std::string(message.method_string());
    const std::string_view target = message.target();
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    for (const auto& field : message) {
        std::string name(field.name_string());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        request.headers[std::move(name)] = std::string(field.value());
    }
    request.remoteAddr = std::move(remoteAddr);
    return request;
}

HttpReply HttpFraming::Answer(std::string_view bytes, const HttpRouter& router, size_t headerBytes) {
    HeaderParser header;
    Prepare(header, headerBytes, router.MaxBodyBytes());
    header.eager(false);
    boost::beast::error_code error;
    size_t used = header.put(boost::asio::buffer(bytes.data(), bytes.size()), error);
    if (error == http::error::need_more) return HttpRouter::Failure(400);
    if (error) return HttpRouter::Failure(error == http::error::body_limit ? 413 : 400);
    HttpRequest request = ToHead(header, "127.0.0.1");
    const HttpRoute* route = router.Find(request.method, request.path);
    const int verdict = CheckHeader(header, route);
    if (verdict == kTooLargeForRoute) return route->tooLarge;
    if (verdict != 0) return HttpRouter::Failure(verdict);
    if (route->admit)
        if (auto refusal = route->admit(request)) return std::move(*refusal);
    RequestParser parser(std::move(header));
    parser.body_limit(route->maxBodyBytes);
    parser.eager(true);
    bytes.remove_prefix(used);
    while (!parser.is_done()) {
        used = parser.put(boost::asio::buffer(bytes.data(), bytes.size()), error);
        if (error == http::error::body_limit) return route->tooLarge;
        if (error || used == 0) return HttpRouter::Failure(400);
        bytes.remove_prefix(used);
    }
    request.body = std::move(parser.get().body());
    return router.Dispatch(request);
}

}  // namespace Caramora::Server
