// The in-process stand-in for the host activity: static methods as native functions, looked up the
// way JNI looks them up (class, name, signature) and reached through short-lived class references.
#include "engine/java_bridge.h"

#include <utility>

namespace eng {

StandInActivity::StandInActivity(std::string className) : className_(std::move(className)) {}

void StandInActivity::define(const std::string& methodName, const std::string& signature, Method fn) {
    methods_[{methodName, signature}] = std::move(fn);
}

void StandInActivity::remove(const std::string& methodName) {
    for (auto it = methods_.begin(); it != methods_.end();) {
        it = it->first.first == methodName ? methods_.erase(it) : std::next(it);
    }
}

bool StandInActivity::getStaticMethodInfo(MethodInfo& info, const std::string& className,
                                          const std::string& methodName, const std::string& signature) {
    if (className != className_)
        return false;
    auto key = std::make_pair(methodName, signature);
    if (!methods_.count(key))
        return false;

    // Like JNI, one method keeps one id for the life of the class.
    MethodId id = 0;
    for (const auto& [known, sig] : ids_) {
        if (sig == key)
            id = known;
    }
    if (id == 0) {
        id = nextId_++;
        ids_[id] = key;
    }

    info.env = this;
    info.classID = nextRef_++;
    info.methodID = id;
    liveSet_.insert(info.classID);
    return true;
}

const StandInActivity::Method* StandInActivity::find(ClassRef cls, MethodId method) const {
    if (!liveSet_.count(cls))
        return nullptr;
    auto id = ids_.find(method);
    if (id == ids_.end())
        return nullptr;
    auto fn = methods_.find(id->second);
    if (fn == methods_.end() || !fn->second)
        return nullptr;
    return &fn->second;
}

void StandInActivity::callStaticVoidMethod(ClassRef cls, MethodId method) {
    // A copy, so a method that redefines itself while running stays alive.
    if (const Method* fn = find(cls, method)) {
        Method call = *fn;
        call();
    }
}

bool StandInActivity::callStaticBooleanMethod(ClassRef cls, MethodId method) {
    const Method* fn = find(cls, method);
    if (!fn)
        return false;
    Method call = *fn;
    return call();
}

void StandInActivity::deleteLocalRef(ClassRef cls) {
    liveSet_.erase(cls);
}

}  // namespace eng
