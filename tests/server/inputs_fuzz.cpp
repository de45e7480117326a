/*
 * Feeds fuzzer input to the game and HTTP protocols in process, on a clock moved by hand. Each
 * input gets a new Stage, whose perform() turns a line into bytes for a Peer, a hang-up or a
 * passage of time. A Peer's send() learns the session, ids, room and turn from the answers, and
 * later requests carry them. Failures show as tripped assertions or crashes, so the checks need a
 * build that keeps assert().
 */
#include <fmt/core.h>

#include <array>
#include <cassert>
#include <utility>

#include "base/text.h"
#include "net/wire/signing.h"
#include "server/game_protocol.h"
#include "server/manual_clock.h"
#include "server/scores/http_protocol.h"

// The input is a script of lines. The first byte of a line picks one of four players and the second
// says what that player does with the rest of it. Ids and signatures cannot be guessed, so the
// harness fills them in; otherwise no input would get past the login.

namespace server {
namespace {

/// A client. It checks that the game port sends it only whole frames of sound JSON.
class Peer final : public Link {
public:
    Peer(Protocol& protocol, bool readsFrames) : protocol_(protocol), readsFrames_(readsFrames) {}
    ~Peer() override { hangUp(); }

    // Opens the connection if need be, then calls received() with nothing new until it reports no
    // request left, since one call need not handle all the bytes.
    void write(std::string_view bytes) {
        if (isClosing_) hangUp();
        if (!std::exchange(isOpen_, true)) protocol_.opened(*this);
        for (bool isLeft = protocol_.received(*this, bytes); isLeft;) {
            isLeft = protocol_.received(*this, {});
        }
    }

    // isOpen_ falls before closed() runs, so anything the protocol sends from there trips the
    // assertion in send().
    void hangUp() {
        isClosing_ = true;
        if (std::exchange(isOpen_, false)) protocol_.closed(*this);
        isClosing_ = false;
    }

    void send(std::string_view bytes) override {
        assert(isOpen_);
        if (!readsFrames_) return;
        assert(bytes.find('*') == bytes.size() - 1);
        const auto message = wire::readServerMessage(bytes.substr(0, bytes.size() - 1)).value();
        const wire::JsonDocument json(message.payload);
        assert(json.isObject());
        if (json["sid"].exists()) {
            session = json.getJSONInt("sid");
            id = json.getJSONString("playerid");
        }
        if (!json.getJSONString("roomid").empty()) {
            room = json.getJSONString("roomid");
            code = json.getJSONInt("privatecode");
        }
        if (json["nextturn"].exists()) onTurn = json.getJSONString("nextturn");
    }
    // Only marks the connection, as the protocol may still be inside received(). The next write()
    // hangs up first and then opens a new connection.
    void close() override { isClosing_ = true; }
    std::string address() const override { return "peer"; }

    int session = 0;
    int code = 0;
    std::string id, room, onTurn;

private:
    Protocol& protocol_;
    bool readsFrames_;
    bool isOpen_ = false;
    bool isClosing_ = false;
};

class Stage {
public:
    void perform(std::string_view line) {
        // The low two bits choose, so any byte will do: '0' (0x30) is player 0 and 'a' (0x61) is
        // player 1.
        const int number = line[0] & 3;
        Peer& peer = peers_[number];
        const std::string rest(line.substr(2));
        switch (line[1]) {
            case 'L': return logIn(number, rest);
            case 'R': return request(peer, rest);
            case 'M': return move(peer, peer.onTurn, rest);
            case 'O': return move(peer, peer.id, rest);
            case 'X': return peer.hangUp();
            // Only the length counts: three bytes wait 30 seconds.
            case 'T': return wait(rest.size() * 10s);
            // A newline ends a script line, so '~' stands in for the line break of HTTP.
            case 'H': return browser_.write(base::join(base::split(rest, "~"), "\r\n"));
            default: return peer.write(rest);
        }
    }

private:
    void logIn(int number, const std::string& members) {
        static const std::string signature = wire::signature("", "", "");
        Peer& peer = peers_[number];
        peer.write(fmt::format(
            R"(0000{{{}"playersignature":"{}","playerdevicetoken":"{}","roomid":"{}"}}*)", members,
            signature, number, peer.room));
    }

    /// Two digits, then members that override the usual ones.
    void request(Peer& peer, const std::string& text) {
        if (text.size() < 2) return;
        // With text "11" and session 7 the frame starts "11007_{". The code is player 0's whoever
        // asks, so the others can present it too.
        peer.write(fmt::format(R"({}00{}_{{{}"playerid":"{}","roomid":"{}","privatecode":{}}}*)",
                               text.substr(0, 2), peer.session, text.substr(2), peer.id, peer.room,
                               peers_[0].code));
    }

    void move(Peer& peer, const std::string& actor, const std::string& text) {
        request(peer, fmt::format(R"(08"moveData":"{}","currentturnplayerid":"{}",)", text, actor));
    }

    void wait(Time span) {
        clock_.advance(span);
        games_.tick();
        http_.tick();
    }

    // Order matters: the protocols hold references to what is declared above them, and the peers
    // come last so that they are destroyed first, while the protocols their destructors call still
    // exist.
    ManualClock clock_;
    Accounts accounts_{":memory:", clock_};
    GameProtocol games_{accounts_, clock_, {}, 1};
    ScoreService scores_{accounts_, clock_};
    HttpProtocol http_{scores_, clock_};
    Peer browser_{http_, false};
    std::array<Peer, 4> peers_{{{games_, true}, {games_, true}, {games_, true}, {games_, true}}};
};

}  // namespace
}  // namespace server

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    server::Stage stage;
    for (const std::string& line : base::split({reinterpret_cast<const char*>(data), size}, "\n")) {
        // perform() reads the first two bytes unchecked.
        if (line.size() >= 2) stage.perform(line);
    }
    return 0;
}
