/*
 * Runs each client connection as a chain of asynchronous steps: handshake if there is TLS, header,
 * body, endpoint, answer, then either the next header or the close. Open builds a Session and
 * calls Begin; from there each completed step starts the next one. The header picks the route,
 * which decides how much body is read. The endpoint runs on the worker pool and its reply comes
 * back to the stream's executor to be written. Errors go through Refuse, which answers only when
 * there is still someone to answer, and then closes.
 */
#include "server/HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>

#include "server/HttpFraming.h"
#include "server/HttpShared.h"

namespace Caramora::Server {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

constexpr size_t kReadBufferBytes = 64 * 1024;

// One connection over `Stream` (plain TCP or TLS). It keeps itself alive through the handlers it has
// pending; when the last one is gone, so is the connection.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    // The buffer may grow to 64 KiB more than the header limit, so a header of the largest
    // accepted size fits. `shared` is held by reference and must outlive the session, whose
    // destructor still counts down in it.
    Session(HttpShared& shared, Stream stream, std::string remoteAddr)
        : m_shared(shared),
          m_stream(std::move(stream)),
          m_buffer(kReadBufferBytes + shared.limits.headerBytes),
          m_remoteAddr(std::move(remoteAddr)) {
        ++m_shared.openConnections;
    }
    ~Session() { --m_shared.openConnections; }

    // Must run after a shared_ptr owns the session, since shared_from_this throws without one; the
    // constructor could not do this. A failed handshake starts nothing further, so its handler
    // releases the session.
    void Begin() {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            Deadline(m_shared.limits.handshake);
            m_stream.async_handshake(net::ssl::stream_base::server,
                                     [self = this->shared_from_this()](beast::error_code error) {
                                         if (!error) self->ReadHeader();
                                     });
        } else {
            ReadHeader();
        }
    }

private:
    // Sets the timer on the TCP layer beneath any TLS. When it runs out, the pending operation
    // fails and the socket is closed. A step calls this before it starts, replacing the deadline
    // of the step before.
    void Deadline(std::chrono::milliseconds after) { beast::get_lowest_layer(m_stream).expires_after(after); }

    void ReadHeader() {
        // A Beast parser handles a single message, so each request gets a new one. m_buffer is
        // kept, because it may already hold the start of the next request.
        m_parser.emplace();
        // The route is not known yet, so the body limit starts at the largest one of any route;
        // OnHeader narrows it.
        HttpFraming::Prepare(*m_parser, m_shared.limits.headerBytes, m_shared.router.MaxBodyBytes());
        Deadline(m_shared.limits.header);
        http::async_read_header(
            m_stream, m_buffer, *m_parser,
            [self = this->shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
    }

    void OnHeader(const beast::error_code& error) {
        if (error) return Refuse(HttpFraming::StatusOf(error));
        const auto& header = m_parser->get();
        const std::string_view target = header.target();
        m_route = m_shared.router.Find(header.method_string(), target.substr(0, target.find('?')));
        // Past the two checks below m_route is not null, since CheckHeader turns an unknown route
        // into 404.
        const int verdict = HttpFraming::CheckHeader(*m_parser, m_route);
        if (verdict == HttpFraming::kTooLargeForRoute) return Answer(m_route->tooLarge, false);
        if (verdict != 0) return Refuse(verdict);
        // A chunked body announces no length, so CheckHeader could not measure it. This limit
        // makes the read fail once the body grows too large, and OnBody answers that.
        m_parser->body_limit(m_route->maxBodyBytes);
        if (beast::iequals(header[http::field::expect], "100-continue")) return Continue();
        ReadBody();
    }

    // The client waits for this before it sends a large body.
    void Continue() {
        // async_write keeps only a reference to the message, so the handler holds `interim` until
        // the write has ended.
        auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                          m_parser->get().version());
        Deadline(m_shared.limits.write);
        http::async_write(m_stream, *interim,
                          [self = this->shared_from_this(), interim](beast::error_code error, size_t) {
                              if (!error) self->ReadBody();
                          });
    }

    void ReadBody() {
        Deadline(m_shared.limits.body);
        http::async_read(
            m_stream, m_buffer, *m_parser,
            [self = this->shared_from_this()](beast::error_code error, size_t) { self->OnBody(error); });
    }

    void OnBody(const beast::error_code& error) {
        if (error == http::error::body_limit) return Answer(m_route->tooLarge, false);
        if (error) return Refuse(HttpFraming::StatusOf(error));
        beast::get_lowest_layer(m_stream).expires_never();  // the endpoint's time is not the client's
        // With a limit of 1000, the 1000th request tests 1000 < 1000, so its answer is the last
        // one on this connection.
        m_keepAlive = m_parser->keep_alive() && ++m_served < m_shared.limits.requestsPerConnection;
        auto request = std::make_shared<HttpRequest>(HttpFraming::ToRequest(*m_parser, m_remoteAddr));
        // The reply is posted back to the stream's executor so that the worker thread does not
        // touch the stream itself. No read or write is pending meanwhile; the captured `self` is
        // what keeps the session alive.
        net::post(*m_shared.workers, [self = this->shared_from_this(), request] {
            HttpReply reply = self->m_shared.router.Dispatch(*request);
            net::post(self->m_stream.get_executor(), [self, reply = std::move(reply)]() mutable {
                self->Answer(std::move(reply), self->m_keepAlive);
            });
        });
    }

    // A request the connection cannot go on after: answered when `status` says so, then closed.
    void Refuse(int status) {
        if (status == 0) return Close();
        Answer(HttpRouter::Failure(status), false);
    }

    void Answer(HttpReply reply, bool keepAlive) {
        const unsigned version = m_parser ? m_parser->get().version() : 11;
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.status), version);
        response->set(http::field::content_type, reply.contentType);
        response->body() = std::move(reply.body);
        response->keep_alive(keepAlive);
        // Derives Content-Length from the body, so it has to come after the body is filled in.
        response->prepare_payload();
        Deadline(m_shared.limits.write);
        http::async_write(
            m_stream, *response,
            [self = this->shared_from_this(), response, keepAlive](beast::error_code error, size_t) {
                if (error) return;
                if (keepAlive) return self->ReadHeader();
                self->Close();
            });
    }

    // Ends only the sending side first, by a TLS shutdown or a TCP half-close, so the client can
    // see the end of the answer while Linger still reads. The outcome is ignored, as the socket is
    // closed afterwards either way.
    void Close() {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            Deadline(std::chrono::seconds(1));
            m_stream.async_shutdown([self = this->shared_from_this()](beast::error_code) { self->Linger(); });
        } else {
            beast::error_code ignored;
            m_stream.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
            Linger();
        }
    }

    // What the client still sends (a body refused unread) is read and dropped for a moment before
    // the socket closes: closing with unread data resets the connection, and the client would lose
    // the answer it was just sent. Bounded in time and bytes, so no client can hold the socket.
    void Linger() {
        // Set once for the whole drain and not renewed by DrainSome, so a client sending one byte
        // at a time still gets two seconds in all.
        beast::get_lowest_layer(m_stream).expires_after(kLingerTime);
        DrainSome(std::make_shared<std::array<char, 4096>>(), 0);
    }

    // Reads from the TCP layer directly, so with TLS the bytes are dropped without being
    // decrypted.
    void DrainSome(std::shared_ptr<std::array<char, 4096>> scratch, size_t drained) {
        auto& socket = beast::get_lowest_layer(m_stream);
        socket.async_read_some(net::buffer(*scratch), [self = this->shared_from_this(), scratch, drained](
                                                          beast::error_code error, size_t read) {
            // The client's own close, the deadline and the byte cap all end here. A total of
            // exactly 1048576 bytes still reads on; one more closes the socket.
            if (error || drained + read > kLingerBytes) return beast::get_lowest_layer(self->m_stream).close();
            self->DrainSome(scratch, drained + read);
        });
    }

    static constexpr std::chrono::seconds kLingerTime{2};
    static constexpr size_t kLingerBytes = 1 << 20;

    HttpShared& m_shared;
    Stream m_stream;
    beast::flat_buffer m_buffer;
    std::string m_remoteAddr;
    std::optional<RequestParser> m_parser;
    // Points into the router's own list, so no route may be added while connections are served.
    const HttpRoute* m_route = nullptr;
    size_t m_served = 0;
    bool m_keepAlive = false;
};

}  // namespace

void HttpConnection::Open(HttpShared& shared, net::ip::tcp::socket socket) {
    beast::error_code error;
    const auto peer = socket.remote_endpoint(error);
    // The count rises in Session's constructor, so with 1024 connections open and that limit, the
    // next socket is dropped without an answer.
    if (error || shared.openConnections.load() >= shared.limits.maxConnections)
        return;  // closed with `socket`
    std::string remote = peer.address().to_string();
    beast::tcp_stream stream(std::move(socket));
    if (shared.tls)
        std::make_shared<Session<TlsStream>>(shared, TlsStream(std::move(stream), *shared.tls),
                                             std::move(remote))
            ->Begin();
    else
        std::make_shared<Session<beast::tcp_stream>>(shared, std::move(stream), std::move(remote))->Begin();
}

}  // namespace Caramora::Server
