#pragma once
// What a tap on a sweet of the production line asks of it: whether it is golden, and to be collected.

namespace Caramora {

class IGoldenSweet {
public:
    virtual ~IGoldenSweet() = default;
    virtual bool IsGold() const = 0;
    virtual void CollectGoldenSweet() = 0;
};

}  // namespace Caramora
