// fake-analysis-service: the tests' stand-in for the analysis service, run on
// its own so that pelmora-invoke can talk to it by hand.
//
//   fake-analysis-service [--port N]
//
// Listens on 127.0.0.1 (any free port unless given), prints its base URL and
// serves until interrupted. Each job answers "pending" once, then completes
// with a sample result; the balance is 10 credits.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/fake_analysis_service.hpp"

int main(int argc, char** argv) {
    int port = 0;
    for (int index = 1; index < argc; ++index) {
        std::string_view arg = argv[index];
        if (arg == "--port" && index + 1 < argc) {
            port = std::atoi(argv[++index]);
        } else {
            std::fputs("usage: fake-analysis-service [--port N]\n", stderr);
            return 2;
        }
    }
    // Interrupts are taken by sigwait below, not by a handler: the server's
    // threads inherit this mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    using namespace pelmora::testing;
    FakeAnalysisService service(port);
    service.script(FakeRoute::Job,
                   {json_reply(200, R"({"status":"pending"})"),
                    json_reply(200, std::string(R"({"status":"complete","result":)") + kSampleAnalysisResult + "}")});
    std::printf("%s\n", service.base_url().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stop_signals, &received);
    service.stop();
    service.wait();
    for (const auto& request : service.requests()) {
        std::fprintf(stderr, "%s %s\n", request.method.c_str(), request.target.c_str());
    }
    return 0;
}
