// railguard: the game's entry point. Parses the command line and runs the application.

#include "app/Application.h"
#include "app/CommandLine.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto parsed = rg::app::ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    rg::app::Application application(std::move(parsed.options));
    return application.Run();
}
