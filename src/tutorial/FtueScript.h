#pragma once
// The first run's tutorial, line by line: the guide's lessons from the welcome to the hand-over.

#include <vector>

#include "src/tutorial/FtueTypes.h"

namespace Caramora {

class FtueScript {
public:
    static constexpr std::size_t kLength = 160;
    static std::vector<FtueEntry> Build();
};

}  // namespace Caramora
