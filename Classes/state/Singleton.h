#pragma once

#include <memory>

namespace tamro {

// A base for the game's state and services, which come into being when they are first asked for.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* getInstance()
    {
        if (!m_mySingleton)
            m_mySingleton = std::make_unique<T>();
        return m_mySingleton.get();
    }

    static void destroyInstance() { m_mySingleton.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> m_mySingleton;
};

} // namespace tamro
