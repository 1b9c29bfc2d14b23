#include "server/ClientApi.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "server/AccountStore.h"
#include "server/ApiError.h"
#include "server/JsonInput.h"

namespace Caramora::Server {

ClientApi::ClientApi(ServerContext& context, RateLimiter& limiter) : m_context(context), m_limiter(limiter) {}

void ClientApi::Register(const std::string& name, bool needsTicket, CallHandler handler) {
    m_calls[name] = Entry{needsTicket, std::move(handler)};
}

std::string ClientApi::Dump(const nlohmann::json& value) {
    // Stored texts came from players; never let one malformed byte turn an answer into an exception.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

HttpReply ClientApi::ErrorReply(const ApiError& error) {
    HttpReply reply{error.HttpStatus(), Dump(error.Envelope())};
    if (error.RetryAfterSeconds() > 0)
        reply.headers.emplace_back("Retry-After", std::to_string(error.RetryAfterSeconds()));
    return reply;
}

HttpReply ClientApi::BodyTooLarge() const {
    return ErrorReply(ApiError("DataLengthExceeded", fmt::format("The request body is larger than {} bytes.",
                                                                 m_context.config.maxApiBodyBytes)));
}

void ClientApi::Throttle(const std::string& caller) const {
    if (const int64_t wait = m_limiter.Take(caller))
        throw ApiError::RateLimited("The client has exceeded the request rate limit.", wait);
}

int64_t ClientApi::Authenticate(const std::string& ticket) const {
    if (ticket.empty())
        throw ApiError("NotAuthenticated", "This API method does not allow anonymous callers.");
    if (ticket.size() > 256) throw ApiError("InvalidSessionTicket", "The session ticket is not valid.");
    const int64_t now = m_context.clock.NowMs();
    const auto account =
        m_context.db.Read([&](SqlConnection& db) { return AccountStore(db).ResolveSession(ticket, now); });
    if (!account) throw ApiError("InvalidSessionTicket", "The session ticket is not valid or has expired.");
    return *account;
}

nlohmann::json ClientApi::Run(const Entry& entry, const std::string& body, const std::string& ticket,
                              const std::string& remoteAddr) const {
    int64_t accountId = 0;
    if (entry.needsTicket) {
        accountId = Authenticate(ticket);
        // Counted by account, so players behind one address do not use up each other's rate. The
        // prefixes keep account and address keys apart.
        Throttle(fmt::format("player:{}", accountId));
    } else {
        Throttle("address:" + remoteAddr);
    }
    nlohmann::json request = nlohmann::json::object();
    // Handlers can rely on getting an object: an empty body and "null" both arrive as {}, while []
    // or a bare number is refused.
    if (!body.empty()) {
        auto parsed = JsonInput::Parse(body);
        if (!parsed) throw ApiError("InvalidParams", "The request body is not valid JSON or nests too deep.");
        request = std::move(*parsed);
        if (request.is_null()) request = nlohmann::json::object();  // some SDKs send "null" for no fields
        if (!request.is_object()) throw ApiError("InvalidParams", "The request body must be a JSON object.");
    }
    // Call refers to the local `request`, so a handler must not keep the reference after it
    // returns.
    return entry.handler(Call{request, accountId, m_context.clock.NowMs()});
}

ApiError ClientApi::StorageFailure(int code) {
    // PostgreSQL's SQLSTATE comes as its five characters read in base 36, far above SQLite's codes.
    constexpr auto kState = [](const char* state) {
        int value = 0;
        for (; *state; ++state) value = value * 36 + (*state <= '9' ? *state - '0' : *state - 'A' + 10);
        return value;
    };
    if (code == kState("53100")) return StorageFailure(SQLITE_FULL);      // disk_full
    if (code == kState("25006")) return StorageFailure(SQLITE_READONLY);  // read_only_sql_transaction
    if (code == kState("40001") || code == kState("40P01") || code == kState("55P03"))
        return StorageFailure(SQLITE_BUSY);  // serialization, deadlock, lock not available
    if (code > 0xFFFF) return ApiError("ServiceUnavailable", "The storage failed; try again.");
    switch (code & 0xFF) {
        case SQLITE_FULL:
            return ApiError("ServiceUnavailable",
                            "The server's disk is full; nothing was stored. Try again later.");
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return ApiError("ServiceUnavailable",
                            "The server cannot write its data folder; nothing was stored.");
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
            return ApiError("ServiceUnavailable",
                            "The server's storage failed to read or write; nothing was stored.");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ApiError("ServiceUnavailable", "The storage is busy; try again.");
        default:
            return ApiError("ServiceUnavailable", "The storage failed; try again.");
    }
}

HttpReply ClientApi::Handle(const std::string& name, const std::string& body, const std::string& ticket,
                            const std::string& remoteAddr) const {
    const auto it = m_calls.find(name);
    try {
        if (it == m_calls.end())
            throw ApiError("NotFound", fmt::format("There is no Client API call {}.", name));
        nlohmann::json data = Run(it->second, body, ticket, remoteAddr);
        const nlohmann::json envelope = {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
        return HttpReply{200, Dump(envelope)};
    } catch (const ApiError& error) {
        return ErrorReply(error);
    } catch (const StorageError& error) {
        const ApiError told = StorageFailure(error.Code());
        fmt::print(stderr, "caramora-server: {} failed in storage: {} ({})\n", name, told.what(),
                   error.what());
        return ErrorReply(told);
    } catch (const nlohmann::json::exception& error) {
        return ErrorReply(
            ApiError("InvalidParams", fmt::format("Invalid input parameters: {}", error.what())));
    } catch (const std::exception& error) {
        fmt::print(stderr, "caramora-server: {} failed: {}\n", name, error.what());
        return ErrorReply(ApiError("InternalServerError", "An unexpected error occurred."));
    }
}

}  // namespace Caramora::Server
