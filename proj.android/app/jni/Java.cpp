/*
 * Gives a thread its JNI environment for a limited time and carries strings between C++ and Java
 * as UTF-8 bytes. JavaScope's constructor attaches the thread if needed and opens a frame for
 * local references, and its destructor undoes both in reverse. The string functions use Java's own
 * String methods and clear what these throw, so a failure shows only as a null or empty result.
 */
#include "proj.android/app/jni/Java.h"

namespace tamro {
namespace {

constexpr jint kLocalReferences = 32;
constexpr const char* kEncoding = "UTF-8";

// Android's header and the JDK's disagree about the type through which the environment is returned.
template <class Env>
void attach(JavaVM& machine, jint (JavaVM::*attachThread)(Env**, void*), JNIEnv*& env)
{
    (machine.*attachThread)(reinterpret_cast<Env**>(&env), nullptr);
}

} // namespace

JavaScope::JavaScope(JavaVM& machine) : _machine(machine)
{
    // Only the scope that attached the thread detaches it, so a nested scope, or one inside a call
    // from Java, leaves it attached.
    _attached = _machine.GetEnv(reinterpret_cast<void**>(&_env), JNI_VERSION_1_6) == JNI_EDETACHED;
    if (_attached)
        attach(_machine, &JavaVM::AttachCurrentThread, _env);
    _env->PushLocalFrame(kLocalReferences);
}

JavaScope::~JavaScope()
{
    // Must come before detaching, after which the environment is no longer valid.
    _env->PopLocalFrame(nullptr);
    if (_attached)
        _machine.DetachCurrentThread();
}

bool clearException(JNIEnv& env)
{
    // Asked before clearing, which wipes the answer. Most JNI functions must not be called while
    // an exception is pending.
    const bool pending = env.ExceptionCheck();
    env.ExceptionClear();
    return pending;
}

jstring toJava(JNIEnv& env, std::string_view text)
{
    const auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env.NewByteArray(length);
    if (clearException(env))
        return nullptr;
    env.SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    jclass stringClass = env.FindClass("java/lang/String");
    jmethodID constructor = env.GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    // The encoding's name is plain ASCII, which is the same in modified UTF-8, so NewStringUTF is
    // fine for it.
    jobject result = env.NewObject(stringClass, constructor, bytes, env.NewStringUTF(kEncoding));
    return clearException(env) ? nullptr : static_cast<jstring>(result);
}

std::string fromJava(JNIEnv& env, jstring text)
{
    if (!text)
        return {};
    jmethodID getBytes = env.GetMethodID(env.GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    auto* bytes = static_cast<jbyteArray>(env.CallObjectMethod(text, getBytes, env.NewStringUTF(kEncoding)));
    if (clearException(env))
        return {};
    const jsize length = env.GetArrayLength(bytes);
    std::string result(length, '\0');
    env.GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(result.data()));
    return result;
}

} // namespace tamro
