#pragma once

#include "server/SqlConnection.h"

namespace Caramora::Server {

// The store's tables, one list of steps for both engines, each taking the store one version forward.
class Schema {
public:
    // Inside a write transaction: brings the store up to the newest version.
    static void Migrate(SqlConnection& db);
};

}  // namespace Caramora::Server
