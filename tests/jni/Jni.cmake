# The JNI library is tested in a real JVM, under two small Java hosts.
find_package(Java REQUIRED COMPONENTS Runtime Development)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8)
file(GLOB host_classes CONFIGURE_DEPENDS jni/java/*.java)
add_jar(java_host SOURCES ${host_classes})
add_jar(bare_java_host SOURCES jni/bare/TamroActivity.java jni/java/Probe.java)

add_library(jni_probe MODULE jni/probe/Probe.cpp)
target_link_libraries(jni_probe PRIVATE tamro_jni_host)

if(TAMRO_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE sanitizer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    # The sanitizer can follow exceptions only if the C++ runtime is there when it starts.
    string(APPEND sanitizer_runtime ":libstdc++.so.6")
endif()

tamro_tests(jni test_towns)
add_dependencies(jni_tests java_host bare_java_host jni_probe tamro_jni resources)
target_compile_definitions(jni_tests PRIVATE
    JAVA_PROGRAM="${Java_JAVA_EXECUTABLE}"
    HOST_JAR="$<TARGET_PROPERTY:java_host,JAR_FILE>"
    BARE_HOST_JAR="$<TARGET_PROPERTY:bare_java_host,JAR_FILE>"
    PROBE_LIBRARY="$<TARGET_FILE:jni_probe>"
    SANITIZER_RUNTIME="${sanitizer_runtime}")
