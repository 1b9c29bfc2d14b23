#pragma once
// Base for a component of which exactly one may exist. Instance() finds it in the loaded scenes, or
// creates a kept-alive object for it; once the instance is destroyed (the application is quitting)
// it is never created again in this run.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Log.h"
#include "engine/platform/SessionValue.h"

namespace Orlu {

template <class T>
class Singleton : public eng::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting.Get()) {
            eng::Log::Warning(
                "[Singleton] Instance '" + eng::TypeName<T>() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        eng::Handle<T>& instance = s_Instance.Get();
        if (!instance) {
            eng::Runtime& rt = eng::Runtime::Get();
            const auto all = rt.FindObjectsOfType<T>();
            instance = all.empty() ? nullptr : all.front();
            if (all.size() > 1) {
                eng::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (all.empty()) {
                eng::Object& host =
                    rt.Scenes().Persistent().CreateObject("(singleton) " + eng::TypeName<T>());
                instance = &host.AddComponent<T>();
                eng::Log::Info("[Singleton] An instance of " + eng::TypeName<T>() +
                               " is needed in the scene, so '" + host.Name() +
                               "' was created and kept across scene loads.");
            }
        }
        return instance.Get();
    }

    void OnDestroy() override {
        T* self = static_cast<T*>(this);
        if (!s_Instance.Get() || s_Instance.Get() == self) applicationIsQuitting = true;
    }

private:
    static inline eng::SessionValue<eng::Handle<T>> s_Instance;
    static inline eng::SessionValue<bool> applicationIsQuitting{false};
};

}  // namespace Orlu
