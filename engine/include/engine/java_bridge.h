// Calls into the host activity's static Java methods. The first implementation is an in-process
// stand-in: a table of native functions by method name and signature.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace eng {

using ClassRef = int;  // a local class reference, released with deleteLocalRef
using MethodId = int;

class JavaEnv {
public:
    virtual ~JavaEnv() = default;
    virtual void callStaticVoidMethod(ClassRef cls, MethodId method) = 0;
    virtual bool callStaticBooleanMethod(ClassRef cls, MethodId method) = 0;
    virtual void deleteLocalRef(ClassRef cls) = 0;
};

// The short-lived record of one lookup.
struct MethodInfo {
    JavaEnv* env = nullptr;
    ClassRef classID = 0;
    MethodId methodID = 0;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // False when the class or the method with that signature does not exist; nothing is left to free.
    virtual bool getStaticMethodInfo(MethodInfo& info, const std::string& className,
                                     const std::string& methodName, const std::string& signature) = 0;
};

// An activity living in the same process. Methods left out model an activity that lacks them.
class StandInActivity : public JavaBridge, public JavaEnv {
public:
    using Method = std::function<bool()>;  // void methods return false

    explicit StandInActivity(std::string className);
    void define(const std::string& methodName, const std::string& signature, Method fn);
    void remove(const std::string& methodName);

    bool getStaticMethodInfo(MethodInfo& info, const std::string& className, const std::string& methodName,
                             const std::string& signature) override;
    void callStaticVoidMethod(ClassRef cls, MethodId method) override;
    bool callStaticBooleanMethod(ClassRef cls, MethodId method) override;
    void deleteLocalRef(ClassRef cls) override;

    int liveClassRefs() const { return static_cast<int>(liveSet_.size()); }  // leak check for tests
    const std::string& className() const { return className_; }

private:
    // The method behind a live class reference and a known id, or null.
    const Method* find(ClassRef cls, MethodId method) const;

    std::string className_;
    std::map<std::pair<std::string, std::string>, Method> methods_;
    std::map<MethodId, std::pair<std::string, std::string>> ids_;
    MethodId nextId_ = 1;
    ClassRef nextRef_ = 1;
    std::set<ClassRef> liveSet_;
};

}  // namespace eng
