// Label text through the rich-text parser and its plain-text form.
#include <cstdint>
#include <string>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)eng::ui::RichText::Parse(text);
    (void)eng::ui::RichText::Plain(text);
    (void)eng::ui::RichText::ParseColor(text);
    return 0;
}
