/*
 * Reads commands from standard input until it ends or a command finishes the interpreter, and
 * writes one answer line for each.
 */
#include <csignal>
#include <iostream>

#include "base/log.h"
#include "driver/interpreter.h"
#include "platform/data_folder.h"

int main(int argc, char** argv) {
    const auto parsed = shell::parseOptions(
        argc, argv, "Velkor without a window: one command a line in, one line of JSON out");
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const auto& options = std::get<shell::Options>(parsed);
    // Writing to a closed pipe or socket then returns an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // Comes before the app, whose constructor already uses the folder.
        platform::prepareDataFolder(options.settings.dataFolder);
        driver::HeadlessApp app(options);
        driver::Interpreter interpreter(app);
        // The flag is tested first, so that after quit the loop does not block on another line.
        for (std::string line; !interpreter.finished() && std::getline(std::cin, line);) {
            // endl also flushes, so a caller that waits for the answer before sending more gets it
            // at once.
            std::cout << interpreter.execute(line) << std::endl;
        }
    } catch (const std::exception& error) {
        logging::error("{}", error.what());
        return 1;
    }
    return 0;
}
