/*
 * Calls static Java methods by name, building each signature from the arguments and the wanted
 * result. Both public calls end in callStatic, which opens a JavaScope, looks the method up,
 * converts the arguments, invokes it and clears any exception. An empty optional means that the
 * call did not succeed, while a void method that ran gives an optional holding an empty Value.
 */
#include "proj.android/app/jni/JniHost.h"

#include "engine/core/Log.h"
#include "proj.android/app/jni/Java.h"

namespace tamro {
namespace {

constexpr const char* kPartnerClass = "jp/co/pordu/vexil/NuvoMainActivity";
constexpr const char* kActivityClass = "jp/co/pordu/vexil/TamroActivity";
constexpr const char* kStringType = "Ljava/lang/String;";

jclass holdClass(JNIEnv& env, const char* name)
{
    jclass found = env.FindClass(name);
    // FindClass gives a local reference that ends with the current native call; the global one
    // lasts until the destructor and works on other threads.
    return clearException(env) ? nullptr : static_cast<jclass>(env.NewGlobalRef(found));
}

// A string and a number with a Boolean result give "(Ljava/lang/String;I)Z". Whatever is not a
// string counts as an int, and toJavaValues must choose alike, because JNI reads each jvalue as
// the signature says.
std::string signatureOf(Host::Returns returns, const Value::List& arguments)
{
    std::string signature = "(";
    for (const Value& argument : arguments)
        signature += argument.is<std::string>() ? kStringType : "I";
    signature += ')';
    return signature + (returns == Host::Returns::Text ? kStringType : returns == Host::Returns::Boolean ? "Z" : "V");
}

std::vector<jvalue> toJavaValues(JNIEnv& env, const Value::List& arguments)
{
    std::vector<jvalue> values;
    values.reserve(arguments.size());
    for (const Value& argument : arguments)
        values.push_back(argument.is<std::string>() ? jvalue{.l = toJava(env, argument.asString())}
                                                    : jvalue{.i = argument.asInt()});
    return values;
}

// May leave an exception pending.
Value invoke(JNIEnv& env, jclass owner, jmethodID method, Host::Returns returns, const jvalue* arguments)
{
    if (returns == Host::Returns::Boolean)
        return env.CallStaticBooleanMethodA(owner, method, arguments) != JNI_FALSE;
    if (returns == Host::Returns::Text) {
        jobject text = env.CallStaticObjectMethodA(owner, method, arguments);
        // The exception is tested first because fromJava makes JNI calls of its own, which are not
        // allowed while one is pending.
        return env.ExceptionCheck() ? Value() : fromJava(env, static_cast<jstring>(text));
    }
    env.CallStaticVoidMethodA(owner, method, arguments);
    return {};
}

} // namespace

JniHost::JniHost(JNIEnv& env, std::string serverAddress)
    : _partner(holdClass(env, kPartnerClass)), _activity(holdClass(env, kActivityClass)),
      _serverAddress(std::move(serverAddress))
{
    // The machine is kept rather than the environment, which belongs to one thread only.
    env.GetJavaVM(&_machine);
}

JniHost::~JniHost()
{
    // The destructor may run on a thread that Java does not know, so it needs a scope of its own.
    const JavaScope scope(*_machine);
    scope.env().DeleteGlobalRef(_partner);
    scope.env().DeleteGlobalRef(_activity);
}

void JniHost::sendCommand(const std::string& command)
{
    if (!callStatic(_partner, "PevCallJava", Returns::Nothing, {command}))
        LOG_WARNING("the host did not take the command {}", command);
}

std::optional<Value> JniHost::call(const std::string& method, Returns returns, const Value::List& arguments)
{
    return callStatic(_activity, method, returns, arguments);
}

std::optional<Value> JniHost::callStatic(jclass owner, const std::string& method, Returns returns,
                                         const Value::List& arguments)
{
    if (!owner)
        return std::nullopt;
    const JavaScope scope(*_machine);
    JNIEnv& env = scope.env();
    // A missing method returns null and leaves a NoSuchMethodError pending, which has to be
    // cleared before any further call.
    jmethodID found = env.GetStaticMethodID(owner, method.c_str(), signatureOf(returns, arguments).c_str());
    if (clearException(env))
        return std::nullopt;
    // The temporary vector lives until this statement ends, so its data outlasts the call. Text is
    // copied into the Value before the scope releases the Java string.
    Value result = invoke(env, owner, found, returns, toJavaValues(env, arguments).data());
    if (clearException(env)) {
        LOG_WARNING("the host's {} threw an exception", method);
        return std::nullopt;
    }
    return result;
}

} // namespace tamro
