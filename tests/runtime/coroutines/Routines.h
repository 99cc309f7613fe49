#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace CoroutineTests {

/// Counts every step; steps forever, one per frame.
inline Engine::Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

/// count steps, each followed by a wait of scaled seconds.
inline Engine::Routine Steps(int* steps, int count, float wait) {
    for (int i = 0; i < count; ++i) {
        ++*steps;
        co_yield Engine::WaitForSeconds{wait};
    }
}

inline Engine::Routine Inner(std::vector<std::string>* trace) {
    trace->push_back("inner 1");
    co_yield nullptr;
    trace->push_back("inner 2");
    co_yield nullptr;
    trace->push_back("inner end");
}

/// Waits on Inner, then one more frame.
inline Engine::Routine Outer(std::vector<std::string>* trace) {
    trace->push_back("outer 1");
    co_yield Inner(trace);
    trace->push_back("outer 2");
    co_yield nullptr;
}

/// Throws on its second step.
inline Engine::Routine Failing() {
    co_yield nullptr;
    throw std::runtime_error("broken");
}

/// Waits on a routine that throws.
inline Engine::Routine WaitingOnFailing() {
    co_yield Failing();
}

} // namespace CoroutineTests
