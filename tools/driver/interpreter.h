#pragma once

#include <functional>
#include <map>
#include <string>

#include "driver/headless_app.h"

namespace driver {

class Answer;
class Arguments;

/// The driver's commands: one line in, one line of JSON out. README.md beside it lists them.
class Interpreter {
public:
    explicit Interpreter(HeadlessApp& app);

    std::string execute(std::string_view line);
    bool finished() const { return finished_; }

private:
    void addInputCommands();
    void addInspectionCommands();
    void addStoreCommands();

    HeadlessApp& app_;
    std::map<std::string, std::function<void(Arguments&, Answer&)>, std::less<>> commands_;
    bool finished_ = false;
};

}  // namespace driver
