#pragma once
// The unqualified class name of a type, for log texts and generated object names.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace eng {

inline std::string DemangledName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string full = status == 0 && raw ? raw.get() : info.name();
    const auto template_start = full.find('<');
    const auto scope = full.rfind("::", template_start);
    return scope == std::string::npos ? full : full.substr(scope + 2);
}

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace eng
