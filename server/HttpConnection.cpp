#include "server/HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <fmt/format.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>

#include "server/HttpFraming.h"
#include "server/HttpShared.h"
#include "server/OpenFile.h"

namespace Caramora::Server {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

constexpr size_t kReadBufferBytes = 64 * 1024;

// A body's share of the memory all connections may hold in bodies at once, given back with the request.
class BodyBudget {
public:
    BodyBudget(std::atomic<size_t>& used, size_t bytes) : m_used(used), m_bytes(bytes) {}
    ~BodyBudget() { m_used -= m_bytes; }
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // Null when `bytes` more would pass the budget.
    static std::shared_ptr<BodyBudget> Take(HttpShared& shared, size_t bytes) {
        size_t used = shared.bodyBytesInMemory.load();
        do {
            if (used + bytes > shared.limits.bodyBudgetBytes) return nullptr;
        } while (!shared.bodyBytesInMemory.compare_exchange_weak(used, used + bytes));
        return std::make_shared<BodyBudget>(shared.bodyBytesInMemory, bytes);
    }

private:
    std::atomic<size_t>& m_used;
    size_t m_bytes;
};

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
        m_header.emplace();
        m_parser.reset();
        m_spool.reset();
        HttpFraming::Prepare(*m_header, m_shared.limits.headerBytes, m_shared.router.MaxBodyBytes());
        Deadline(m_shared.limits.header);
        http::async_read_header(
            m_stream, m_buffer, *m_header,
            [self = this->shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
    }

    void OnHeader(const beast::error_code& error) {
        if (error) return Refuse(HttpFraming::StatusOf(error));
        m_version = m_header->get().version();
        m_head = HttpFraming::ToHead(*m_header, m_remoteAddr);
        m_route = m_shared.router.Find(m_head.method, m_head.path);
        const int verdict = HttpFraming::CheckHeader(*m_header, m_route);
        if (verdict == HttpFraming::kTooLargeForRoute) return Answer(m_route->tooLarge, false);
        if (verdict != 0) return Refuse(verdict);
        // Limits that the header alone decides come before a byte of the body is read.
        if (m_route->admit)
            if (auto refusal = m_route->admit(m_head)) return Answer(std::move(*refusal), false);
        m_headKeepAlive = m_header->keep_alive();
        const bool expectsContinue = beast::iequals(m_header->get()[http::field::expect], "100-continue");
        if (!PrepareBody()) return Answer(Busy(), false);
        if (expectsContinue) return Continue();
        ReadBody();
    }

    // A parser for the body: to a file for spooling routes, else to memory within the server's budget.
    bool PrepareBody() {
        const size_t limit = m_route->maxBodyBytes;
        if (m_route->spool) {
            try {
                m_spoolFile = OpenFile::Unnamed(m_shared.limits.spoolDir);
            } catch (const std::exception& error) {
                fmt::print(stderr, "caramora-server: a body cannot be spooled: {}\n", error.what());
                return false;
            }
            m_spool.emplace(std::move(*m_header));
            m_spool->body_limit(limit);
            beast::file file;
            beast::error_code error;
            file.native_handle(::dup(m_spoolFile->Fd()));
            m_spool->get().body().reset(std::move(file), error);
            return !error;
        }
        m_head.budget = BodyBudget::Take(m_shared, HttpFraming::DeclaredBodyBytes(*m_header, *m_route));
        if (!m_head.budget) return false;
        m_parser.emplace(std::move(*m_header));
        m_parser->body_limit(limit);
        return true;
    }

    static HttpReply Busy() {
        HttpReply busy = HttpRouter::Failure(503);
        busy.headers.emplace_back("Retry-After", "5");
        return busy;
    }

    // The client waits for this before it sends a large body.
    void Continue() {
        auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, m_version);
        Deadline(m_shared.limits.write);
        http::async_write(m_stream, *interim,
                          [self = this->shared_from_this(), interim](beast::error_code error, size_t) {
                              if (!error) self->ReadBody();
                          });
    }

    void ReadBody() {
        Deadline(m_shared.limits.body);
        auto done = [self = this->shared_from_this()](beast::error_code error, size_t) {
            self->OnBody(error);
        };
        if (m_spool) return http::async_read(m_stream, m_buffer, *m_spool, std::move(done));
        http::async_read(m_stream, m_buffer, *m_parser, std::move(done));
    }

    void OnBody(const beast::error_code& error) {
        if (error == http::error::body_limit) return Answer(m_route->tooLarge, false);
        if (error) return Refuse(HttpFraming::StatusOf(error));
        beast::get_lowest_layer(m_stream).expires_never();  // the endpoint's time is not the client's
        m_keepAlive = m_headKeepAlive && ++m_served < m_shared.limits.requestsPerConnection;
        auto request = std::make_shared<HttpRequest>(std::move(m_head));
        if (m_spool) {
            m_spool.reset();  // closes its own copy of the descriptor
            request->bodyFile = std::move(m_spoolFile);
        } else {
            request->body = std::move(m_parser->get().body());
            m_parser.reset();
        }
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
        const unsigned version = m_version;
        if (!reply.file) {
            auto response = Response<http::string_body>(reply, version);
            response->body() = std::move(reply.body);
            return Send(std::move(response), keepAlive);
        }
        // The file goes out a buffer at a time from its descriptor; the connection never holds it whole.
        auto response = Response<http::file_body>(reply, version);
        beast::file file;
        file.native_handle(reply.file->Release());
        beast::error_code error;
        response->body().reset(std::move(file), error);
        if (error) return Answer(HttpRouter::Failure(500), false);
        Send(std::move(response), keepAlive);
    }

    template <class Body>
    static std::shared_ptr<http::response<Body>> Response(const HttpReply& reply, unsigned version) {
        auto response =
            std::make_shared<http::response<Body>>(static_cast<http::status>(reply.status), version);
        response->set(http::field::content_type, reply.contentType);
        for (const auto& [name, value] : reply.headers) response->set(name, value);
        return response;
    }

    template <class Body>
    void Send(std::shared_ptr<http::response<Body>> response, bool keepAlive) {
        response->keep_alive(keepAlive);
        response->prepare_payload();
        auto serializer = std::make_shared<http::response_serializer<Body>>(*response);
        WriteSome(std::move(response), std::move(serializer), keepAlive);
    }

    // A piece at a time, each under the write deadline: a slow reader of a large file gets it all, one
    // that stops reading is dropped.
    template <class Body>
    void WriteSome(std::shared_ptr<http::response<Body>> response,
                   std::shared_ptr<http::response_serializer<Body>> serializer, bool keepAlive) {
        Deadline(m_shared.limits.write);
        http::async_write_some(m_stream, *serializer,
                               [self = this->shared_from_this(), response, serializer, keepAlive](
                                   beast::error_code error, size_t) {
                                   if (error) return;
                                   if (!serializer->is_done())
                                       return self->WriteSome(response, serializer, keepAlive);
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

    void DrainSome(std::shared_ptr<std::array<char, 4096>> scratch, size_t drained) {
        auto& socket = beast::get_lowest_layer(m_stream);
        socket.async_read_some(net::buffer(*scratch), [self = this->shared_from_this(), scratch, drained](
                                                          beast::error_code error, size_t read) {
            if (error || drained + read > kLingerBytes)
                return beast::get_lowest_layer(self->m_stream).close();
            self->DrainSome(scratch, drained + read);
        });
    }

    static constexpr std::chrono::seconds kLingerTime{2};
    static constexpr size_t kLingerBytes = 1 << 20;

    HttpShared& m_shared;
    Stream m_stream;
    beast::flat_buffer m_buffer;
    std::string m_remoteAddr;
    std::optional<HeaderParser> m_header;
    std::optional<RequestParser> m_parser;
    std::optional<SpoolParser> m_spool;
    std::shared_ptr<OpenFile> m_spoolFile;
    HttpRequest m_head;
    const HttpRoute* m_route = nullptr;
    unsigned m_version = 11;
    size_t m_served = 0;
    bool m_headKeepAlive = false;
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
