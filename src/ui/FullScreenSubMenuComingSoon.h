#pragma once
// A page whose content comes with a later part of the game: it has its identifier, tab and
// information texts, and its template shows a short notice.

#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class FullScreenSubMenuComingSoon : public FullScreenSubMenuBase {
public:
    void BuildMenu() override {}
};

}  // namespace Caramora
