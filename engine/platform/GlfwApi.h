#pragma once
// The GLFW functions the window uses, found in libglfw when the first window opens.

// The GL declarations come from GlApi.h, with their prototypes.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>

#define CARAMORA_GLFW_FUNCTIONS(X)                                                                      \
    X(glfwCreateWindow) X(glfwDestroyWindow) X(glfwGetFramebufferSize) X(glfwGetMonitorWorkarea)        \
    X(glfwGetPrimaryMonitor) X(glfwGetProcAddress) X(glfwGetTime) X(glfwGetWindowSize) X(glfwInit)      \
    X(glfwMakeContextCurrent) X(glfwPollEvents)                                                         \
    X(glfwSetCharCallback) X(glfwSetCursorPosCallback) X(glfwSetErrorCallback)                          \
    X(glfwSetFramebufferSizeCallback) X(glfwSetKeyCallback) X(glfwSetMouseButtonCallback)               \
    X(glfwSetScrollCallback) X(glfwSetWindowUserPointer) X(glfwSwapBuffers) X(glfwSwapInterval)         \
    X(glfwTerminate) X(glfwWindowHint) X(glfwWindowShouldClose)

namespace eng {

struct GlfwApi {
#define CARAMORA_GLFW_SLOT(name) decltype(&::name) name = nullptr;
    CARAMORA_GLFW_FUNCTIONS(CARAMORA_GLFW_SLOT)
#undef CARAMORA_GLFW_SLOT

    // Loaded once; null, with the reason, when GLFW is not installed.
    static const GlfwApi* Get(std::string& error);
};

}  // namespace eng
