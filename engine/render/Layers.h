#pragma once
// Named drawing layers (an object's layer number) and masks of them for cameras.

#include <string>

namespace eng {

class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr int kEverything = ~0;

    // The layer's number, or -1 for a name we do not know.
    static int NameToLayer(const std::string& name);
    static int Mask(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }
};

}  // namespace eng
