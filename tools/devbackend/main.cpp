/*
 * Starts the development backend on the local machine and runs it until SIGINT or SIGTERM. The
 * command line is parsed first, then settings, database, fault table, log, protocol and server are
 * set up in that order. A second thread runs Listen while the main thread waits for a stop signal.
 * The exit code is 0 after help or a normal stop, 1 when the start fails and 2 for a wrong command
 * line.
 */
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <thread>

#include "BackendProtocol.h"
#include "CommandLine.h"
#include "Database.h"
#include "DevBackendServer.h"
#include "DevSettings.h"

using namespace DevBackend;

namespace {

int Fail(const std::string& line) {
    std::cerr << "tov-devbackend: " << line << '\n';
    return 1;
}

// Blocked before any thread starts, so every thread inherits the mask and only sigwait sees them.
sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv) {
    // Keeps line buffering when stdout is a pipe or a file; it has to come before the first
    // output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), TOV_DEVBACKEND_SETTINGS);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << "tov-devbackend: " << usage->line << " (see --help)\n";
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << HelpText(TOV_DEVBACKEND_SETTINGS);
        return 0;
    }
    // A peer that goes away mid-answer must not end the process.
    signal(SIGPIPE, SIG_IGN);
    // A stop signal that arrives during the setup below stays pending until sigwait takes it.
    const sigset_t stopSignals = StopSignals();
    try {
        // Checked now, so that a broken file stops the start rather than the first request.
        (void)LoadSettings(options.settings);
        // Locals are destroyed in reverse order, so the server goes before the protocol, log,
        // faults and database it was built from.
        Database database(options.database);
        FaultTable faults;
        for (const auto& [path, mode] : options.faults)
            faults.Set(path, mode);
        RequestLog log;
        BackendProtocol protocol(database, options.settings);
        DevBackendServer server(protocol, options.settings, faults, options.delaySeconds, log);
        const int port = server.Bind(options.port);
        if (port <= 0) return Fail("cannot listen on 127.0.0.1:" + std::to_string(options.port));
        // Logs the port Bind returned, not the one asked for.
        log.Write("tov-devbackend: listening on http://127.0.0.1:" + std::to_string(port) + " (database " +
                  options.database + ", settings " + options.settings + ")");
        std::thread listener([&server] { server.Listen(); });
        int received = 0;
        sigwait(&stopSignals, &received);
        // Stop must precede join, which waits for Listen to return.
        server.Stop();
        listener.join();
        log.Write("tov-devbackend: stopped");
        return 0;
    } catch (const SettingsError& error) {
        return Fail(error.what());
    } catch (const DatabaseError& error) {
        return Fail(error.what());
    }
}
