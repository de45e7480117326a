/*
 * Turns each command line into one JSON answer. The constructor fills a table from names to
 * handlers. execute takes the first word, finds its handler and lets it read the other arguments
 * from the left and add members after ok. A handler reports failure by throwing: the half-built
 * answer is dropped and a fresh one carries ok false and the error text.
 */
#include "driver/interpreter.h"

#include <rapidjson/document.h>

#include <cmath>

#include "driver/answer.h"
#include "driver/arguments.h"
#include "driver/monkey.h"
#include "engine/problems.h"
#include "table/table.h"

namespace driver {
namespace {

void putNode(Answer& answer, const NodeView& view) {
    const engine::Node& node = *view.node;
    answer.put("id", node.id());
    // A node without a parent reports 0, so the member is present and a number in either case.
    answer.put("parent", node.parent() != nullptr ? node.parent()->id() : 0);
    answer.put("type", node.typeName());
    answer.put("tag", view.tag());
    answer.put("name", node.name());
    answer.put("text", view.text);
    answer.put("image", view.image);
    const engine::Rect& rect = view.rect;
    // The array holds x, y, width and height in that order, each rounded to the nearest whole
    // pixel.
    answer.array("rect",
                 std::array{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height},
                 [&](float pixels) { answer.put("", static_cast<int>(std::lround(pixels))); });
    answer.put("tappable", view.tappable);
}

// Seats and cities carry no number of their own. Their place in the array is what identifies them,
// so the order of the state's lists must be kept.
void putTable(Answer& answer, const table::Table& table) {
    answer.put("turn", table.currentTurnIndex());
    answer.put("local", table.localSeat());
    answer.put("over", table.isFinished());
    answer.array("seats", table.state().players, [&](const rulebook::struct_player& player) {
        answer.object("", [&] {
            answer.put("money", player.money);
            answer.put("square", player.square());
            answer.put("out", player.isOut());
        });
    });
    answer.array("cities", table.state().cities, [&](const rulebook::struct_city& city) {
        answer.object("", [&] {
            answer.put("owner", city.owner);
            answer.put("status", static_cast<int>(city.availability_status));
            answer.put("buildings", city.property_count);
            answer.put("price", city.price);
        });
    });
}

// Valid JSON of another kind ends in the same error as broken JSON: 1.5, null, a list, or
// 3000000000, which does not fit 32 bits.
engine::KeyValueStore::Value parseValue(std::string_view json) {
    rapidjson::Document value;
    if (!value.Parse(json.data(), json.size()).HasParseError()) {
        if (value.IsBool()) return value.GetBool();
        if (value.IsInt()) return value.GetInt();
        if (value.IsString()) return std::string(value.GetString());
    }
    throw std::invalid_argument("expected true, false, a 32-bit integer or a JSON text");
}

}  // namespace

// The handlers hold a pointer to this interpreter, so it must stay where it is: the handlers of a
// copy would still act on the first one.
Interpreter::Interpreter(HeadlessApp& app) : app_(app) {
    addInputCommands();
    addInspectionCommands();
    addStoreCommands();
    // Only sets a flag, so the answer to quit is still returned before the caller's loop ends.
    commands_["quit"] = [this](Arguments&, Answer&) { finished_ = true; };
}

std::string Interpreter::execute(std::string_view line) {
    try {
        Arguments arguments(line);
        const std::string_view name = arguments.word();
        const auto command = commands_.find(name);
        if (command == commands_.end()) {
            throw std::invalid_argument("unknown command: " + std::string(name));
        }
        Answer answer;
        answer.put("ok", true);
        command->second(arguments, answer);
        // Where the real program would exit, the driver stays, so that it can still be asked.
        if (app_.director().ended()) answer.put("ended", true);
        return answer.finish();
    } catch (const std::exception& error) {
        Answer answer;
        answer.put("ok", false);
        answer.put("error", error.what());
        return answer.finish();
    }
}

void Interpreter::addInputCommands() {
    commands_["advance"] = [this](Arguments& arguments, Answer&) {
        // The type of the bounds decides what is read. These are doubles, so 0.5 is accepted,
        // while with int bounds it would throw, as the whole word must be used up.
        app_.advance(engine::Seconds(arguments.number(0.0, 1e6)));
    };
    commands_["tap"] = [this](Arguments& arguments, Answer&) { app_.tap(arguments.point()); };
    commands_["drag"] = [this](Arguments& arguments, Answer&) {
        // The start is read in a statement of its own because C++ does not fix the order in which
        // call arguments are evaluated, and the two points could otherwise be swapped.
        const engine::Vec2 from = arguments.point();
        app_.drag(from, arguments.point());
    };
    commands_["type"] = [this](Arguments& arguments, Answer&) {
        // Only one blank after the command name is consumed, so further blanks are typed as part
        // of the text.
        if (!app_.type(arguments.rest())) throw std::runtime_error("no field has the focus");
    };
    commands_["back"] = [this](Arguments&, Answer&) { app_.back(); };
    commands_["background"] = [this](Arguments&, Answer&) { app_.background(); };
    commands_["foreground"] = [this](Arguments&, Answer&) { app_.foreground(); };
    commands_["online"] = [this](Arguments& arguments, Answer&) {
        const std::string_view word = arguments.word();
        // Another word is an error rather than false, so a slip in spelling cannot take the device
        // offline.
        if (word != "true" && word != "false")
            throw std::invalid_argument("expected true or false");
        app_.device().online = word == "true";
    };
    commands_["play"] = [this](Arguments&, Answer& answer) {
        const auto tap = app_.play();
        // Having nothing to tap is no failure: ok stays true and tapped is null.
        if (!tap) return answer.put("tapped", nullptr);
        answer.object("tapped", [&] {
            answer.put("dialog", tap->dialog);
            answer.put("tag", tap->control);
        });
    };
    commands_["monkey"] = [this](Arguments& arguments, Answer& answer) {
        const int inputs = arguments.number(1, 100'000'000);
        // The count is read first, then the seed, from 0 to 1073741824. Each command makes a new
        // Monkey, so the same seed starts the same sequence of draws again.
        const auto byScene = Monkey(app_, arguments.number(0, 1 << 30)).run(inputs);
        answer.object("inputs", [&] {
            for (const auto& [scene, count] : byScene) answer.put(scene, count);
        });
    };
    commands_["dice"] = [this](Arguments& arguments, Answer&) {
        // Each command appends one pair, so throws can be queued. Within braces the two numbers
        // are read from left to right, unlike call arguments.
        app_.context().loadedDice.push_back({arguments.number(1, 6), arguments.number(1, 6)});
    };
}

void Interpreter::addInspectionCommands() {
    commands_["tree"] = [this](Arguments&, Answer& answer) {
        answer.put("scene", app_.sceneName());
        // The temporary list from tree lives until the array call returns, so the views are valid
        // throughout the callback.
        answer.array("nodes", app_.tree(), [&](const NodeView& view) {
            answer.object("", [&] { putNode(answer, view); });
        });
    };
    commands_["game"] = [this](Arguments&, Answer& answer) {
        const table::Table* table = app_.table();
        if (table == nullptr) return answer.put("game", nullptr);
        answer.object("game", [&] { putTable(answer, *table); });
    };
    commands_["problems"] = [](Arguments&, Answer& answer) {
        answer.array("problems", engine::problems(),
                     [&](const std::string& problem) { answer.put("", problem); });
    };
    commands_["shot"] = [this](Arguments& arguments, Answer&) {
        // The path is the rest of the line and may contain blanks.
        if (!app_.shot(arguments.rest())) throw std::runtime_error("cannot write the picture");
    };
}

void Interpreter::addStoreCommands() {
    commands_["get"] = [this](Arguments& arguments, Answer& answer) {
        const auto value = app_.director().store().find(arguments.word());
        if (!value) return answer.put("value", nullptr);
        // The visit picks the put overload for the type held, so a stored bool is answered as a
        // JSON bool and a number as a number. A missing key has already been answered with null.
        std::visit([&](const auto& held) { answer.put("value", held); }, *value);
    };
    commands_["set"] = [this](Arguments& arguments, Answer&) {
        const std::string_view key = arguments.word();
        // The key must be read first, since rest is whatever follows it. A text needs its JSON
        // quotes, and a value that is refused throws before the store is touched.
        app_.director().store().set(key, parseValue(arguments.rest()));
    };
}

}  // namespace driver
