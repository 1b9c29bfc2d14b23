#include "server/AdminConsole.h"

namespace Caramora::Server {

namespace ConsoleFiles {
extern const char* const kIndexHtml;
extern const char* const kConsoleJs;
}  // namespace ConsoleFiles

bool AdminConsole::IsFile(std::string_view rest) {
    return rest.empty() || rest == "console.js";
}

HttpReply AdminConsole::Serve(const HttpRequest& request) {
    const bool script = request.param == "console.js";
    HttpReply reply{200, script ? ConsoleFiles::kConsoleJs : ConsoleFiles::kIndexHtml,
                    script ? "text/javascript; charset=utf-8" : "text/html; charset=utf-8"};
    reply.headers = {
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; connect-src 'self'; "
         "frame-ancestors 'none'; form-action 'none'; base-uri 'none'"},
        {"X-Frame-Options", "DENY"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"}};
    return reply;
}

}  // namespace Caramora::Server
