#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace tamro {

// The calling thread's JNI environment, for one piece of work. When it ends, the local references made meanwhile are
// released, and a thread that had to be attached to the virtual machine is detached again.
class JavaScope {
public:
    explicit JavaScope(JavaVM& machine);
    JavaScope(const JavaScope&) = delete;
    JavaScope& operator=(const JavaScope&) = delete;
    ~JavaScope();

    JNIEnv& env() const { return *_env; }

private:
    JavaVM& _machine;
    JNIEnv* _env = nullptr;
    bool _attached = false;
};

// Says whether an exception was pending.
bool clearException(JNIEnv& env);

// JNI's own conversions speak a modified UTF-8, which garbles emoji and aborts on bad bytes; these speak the real one.
// Each leaves local references behind. A null string reads as empty.
jstring toJava(JNIEnv& env, std::string_view text);
std::string fromJava(JNIEnv& env, jstring text);

} // namespace tamro
