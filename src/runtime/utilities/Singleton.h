#pragma once

namespace TovGenerics::Utilities {

/// The one instance of T for the whole process, made with T's parameterless constructor on first use
/// and never replaced. Use as a base (`class TovCache : public Singleton<TovCache>`); a T with a
/// private constructor names Singleton<T> its friend.
template <class T> class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

} // namespace TovGenerics::Utilities
