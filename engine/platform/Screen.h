#pragma once
// The size of the screen (window framebuffer) in pixels. The window sets it when it opens or is
// resized; headless runs keep the default, so layout and camera rays work the same without a display.

namespace eng {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static float Aspect() { return static_cast<float>(s_width) / static_cast<float>(s_height); }
    // Pixels per point: the browser's device pixels per CSS pixel (as drawn), 1 in a window.
    static float PixelsPerPoint() { return s_pixelsPerPoint; }
    static void SetPixelsPerPoint(float ratio) { s_pixelsPerPoint = ratio > 0 ? ratio : 1; }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }

private:
    static inline int s_width = kDefaultWidth;
    static inline int s_height = kDefaultHeight;
    static inline float s_pixelsPerPoint = 1;
};

}  // namespace eng
