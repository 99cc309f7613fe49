/*
 * Keeps the latest breadcrumbs in a fixed ring and writes them to a log file when a fatal signal
 * arrives. LeaveBreadcrumb fills the ring on the main thread; Install prepares the path, the
 * alternate stack and the handlers. On a crash OnFatalSignal reads the same static arrays, writes
 * the log and raises the signal again so that the process ends as it would have.
 */
#include "platform/sdk/CrashReporter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"

namespace Engine {
namespace {

// Everything the crash handler reads is preallocated here: a handler may only make
// async-signal-safe calls, so it cannot allocate, lock or format through the C library.
char slots[CrashReporter::BreadcrumbCapacity][CrashReporter::BreadcrumbMaxLength];
// Slots have no terminating zero, so their text is valid only up to this length.
std::atomic<std::size_t> slotLengths[CrashReporter::BreadcrumbCapacity];
// Counts every breadcrumb since the last clear, not just the kept ones; the slot is this number
// modulo the capacity.
std::atomic<std::size_t> breadcrumbsLeft{0};

char crashLogPathBuffer[4096];
alignas(16) char alternateStack[64 * 1024]; // lets the handler run after a stack overflow

const std::thread::id mainThread = std::this_thread::get_id(); // static initialisation runs there

constexpr int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "unknown signal";
    }
}

// Index range of the kept breadcrumbs: [first, end).
std::size_t FirstKept(std::size_t end) {
    // The comparison keeps the unsigned subtraction from wrapping. With a capacity of 4 and 6
    // left, the range is [2, 6), held in slots 2, 3, 0 and 1.
    return end > CrashReporter::BreadcrumbCapacity ? end - CrashReporter::BreadcrumbCapacity : 0;
}

// write may take only part of the data or be interrupted, so it continues from where it stopped.
// Other errors end it silently, as a handler has nowhere to report them.
void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, const char* text) {
    WriteAll(fd, text, std::strlen(text));
}

void OnFatalSignal(int signal) {
    // Each crash replaces the previous log. If the file cannot be opened, the signal is still
    // raised again below.
    int fd = open(crashLogPathBuffer, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        WriteText(fd, "Fatal signal: ");
        WriteText(fd, SignalName(signal));
        WriteText(fd, "\nBreadcrumbs, oldest first:\n");
        std::size_t end = breadcrumbsLeft.load();
        for (std::size_t i = FirstKept(end); i < end; ++i) {
            std::size_t slot = i % CrashReporter::BreadcrumbCapacity;
            WriteAll(fd, slots[slot], slotLengths[slot].load());
            WriteText(fd, "\n");
        }
        // Pushes the log to the disk before the process dies.
        fsync(fd);
        close(fd);
    }
    // SA_RESETHAND restored the default action and SA_NODEFER lets it act now.
    raise(signal);
}

} // namespace

// The path is built now because the handler may not allocate. It must be stored before the
// handlers are set, as a signal can arrive right after.
void CrashReporter::Install() {
    std::string path = Application::persistentDataPath() + "/" + CrashLogFileName;
    // One byte is needed for the terminating zero, so the longest path that fits has 4095
    // characters.
    if (path.size() >= sizeof(crashLogPathBuffer)) {
        Debug::LogError("The crash log path is too long; crash handlers not installed: " + path);
        return;
    }
    std::memcpy(crashLogPathBuffer, path.c_str(), path.size() + 1);

    // An alternate stack belongs to the thread that sets it, here the one calling Install.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : fatalSignals)
        sigaction(signal, &action, nullptr);
}

// Empty until Install has stored a path.
std::string CrashReporter::crashLogPath() {
    return crashLogPathBuffer;
}

void CrashReporter::LeaveBreadcrumb(std::string_view breadcrumb) {
    // With a single writer, the separate load and store of the counter cannot lose a breadcrumb.
    if (std::this_thread::get_id() != mainThread)
        throw std::logic_error("Breadcrumbs can only be left from the main thread.");
    std::size_t index = breadcrumbsLeft.load();
    std::size_t slot = index % BreadcrumbCapacity;
    // Longer text is cut by bytes, which may split a multi-byte character.
    std::size_t length = std::min(breadcrumb.size(), BreadcrumbMaxLength);
    slotLengths[slot].store(0); // a crash while copying shows an empty line, not half of two lines
    // An empty view may have a null pointer, which memcpy does not allow even for size 0.
    if (length > 0) std::memcpy(slots[slot], breadcrumb.data(), length);
    slotLengths[slot].store(length);
    // Raised last, so that a handler counts the new breadcrumb only once its text and length are
    // in place.
    breadcrumbsLeft.store(index + 1);
}

std::vector<std::string> CrashReporter::Breadcrumbs() {
    std::vector<std::string> kept;
    std::size_t end = breadcrumbsLeft.load();
    for (std::size_t i = FirstKept(end); i < end; ++i) {
        std::size_t slot = i % BreadcrumbCapacity;
        kept.emplace_back(slots[slot], slotLengths[slot].load());
    }
    return kept;
}

// Only the count is reset; the old text stays in the slots but falls outside the kept range.
void CrashReporter::ClearBreadcrumbs() {
    breadcrumbsLeft.store(0);
}

} // namespace Engine
