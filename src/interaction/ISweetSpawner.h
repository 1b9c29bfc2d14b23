#pragma once
// What the tap controller asks of the factory's production line: send one sweet of a kind down it;
// and what a contract change asks: start the line afresh for the player's new sweet. The line's
// spawner sits on the factory scene's object "SpawnSweetManager".

namespace Caramora {

class SweetData;

class ISweetSpawner {
public:
    virtual ~ISweetSpawner() = default;
    virtual void SpawnSweet(const SweetData& sweet) = 0;
    virtual void Initialise() = 0;
};

}  // namespace Caramora
